// Registers the characters' and their damage's component types for scene files and by-name calls.
#pragma once

// Call once at start-up, before scene files that hold characters are loaded. It registers the kit's types
// first (the breakable object linked to a person derives from the kit's).
void RegisterCharacterComponents();
