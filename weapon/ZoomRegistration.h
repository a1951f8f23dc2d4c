// Registers the scope zoom's and the shooting range's component types for scene files and by-name calls.
#pragma once

// Call once at start-up, after the platform's and the input's registrations.
void RegisterZoomComponents();
