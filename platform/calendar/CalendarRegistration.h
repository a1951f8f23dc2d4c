// Registers the daily-reward calendar component for scene files.
#pragma once

namespace platform {
void RegisterCalendarComponents();
}
