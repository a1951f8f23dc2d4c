// Registers the tween runner's type name, so diagnostics and automation name it on the objects it moves.
#pragma once

namespace platform {
void RegisterTweenComponents();
}
