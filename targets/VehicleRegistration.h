// Registers the vehicles' and the set pieces' component types for scene files and by-name calls.
#pragma once

// Call once at start-up, after the platform's and the characters' registrations (fields here refer to the
// path follower, the animation and the characters by their registered names).
void RegisterVehicleAndSetPieceComponents();
