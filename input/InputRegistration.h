// Registers the player's input and look component types for scene files and by-name calls.
#pragma once

// Call once at start-up, after the platform's registrations (the types derive from the kit's interfaces).
void RegisterInputComponents();
