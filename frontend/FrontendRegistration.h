// Registers every component type of the menu and loading scenes with the type registry.
#pragma once

void RegisterFrontendComponents();

// Each part of the front end registers its own types.
void RegisterMenuComponents();            // screens, header, settings, rating, about, loading, daily bonus
void RegisterLevelSelectionComponents();  // level selection and store
