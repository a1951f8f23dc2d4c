// Registers the path and path follower components for scene files and by-name calls.
#pragma once

namespace platform {
void RegisterPathComponents();
}
