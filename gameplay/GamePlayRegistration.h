// Registers the gameplay manager, the HUD, the objective and pause screens and the level-end dialogs.
#pragma once

void RegisterGamePlayComponents();
