/*
 * Runs both registration steps, the menu's first, then the level selection's.
 */
#include "frontend/FrontendRegistration.h"

void RegisterFrontendComponents() {
    RegisterMenuComponents();
    RegisterLevelSelectionComponents();
}
