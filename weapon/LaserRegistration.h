// Registers the laser sights' component types for scene files and by-name calls.
#pragma once

// Call once at start-up, after the platform's registrations.
void RegisterLaserComponents();
