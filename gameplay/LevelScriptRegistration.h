// Registers the level script with the type registry, for scene files and by-name calls.
#pragma once

void RegisterLevelScriptComponents();
