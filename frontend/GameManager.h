// The menu scene's screen manager: which screen shows, with its header and footer entries, and where each
// screen's buttons lead.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class SceneObject;
class Transform;
}  // namespace platform

namespace SingleSceneTemplate {

class LevelSelection;
class MainMenu;
class Store;

// The screen is SessionManager's screenNo (0 main menu, 1 level selection, 2 store, 3 about page), so a
// return from a level can land on a chosen screen. Absent screen references are skipped.
class GameManager : public platform::Component {
public:
    platform::Ref<MainMenu> _mainMenuObj;
    platform::Ref<platform::SceneObject> _mainMenuOverlay;  // decoration shown with the main menu only
    platform::Ref<LevelSelection> _levelSelectionObj;
    platform::Ref<Store> _storeObj;
    platform::Ref<platform::Component> _gamePlayManagerObj;    // scene data only: nothing here uses it
    platform::Ref<platform::Transform> _screenSpecificHeader;  // child n: the header panel of screen n
    platform::Ref<platform::Transform> _screenSpecificFooter;  // child n: the footer panel of screen n

    // Switches the screens for screenNo, then shows only that screen's header and footer entries. A number
    // outside 0 to 3 changes nothing.
    void ShowScreen();
    void DisableAllSpecificScreenHeaderFooter();

    // The screens' button reports: each plays the click effect, then routes the index; an unknown index
    // does nothing more.
    void MainMenu_onMMbuttonclick(int index);
    void LevelSelection_onLSbuttonclick(int index);
    void Store_onSTbuttonclick(int index);
    void AboutUS_onAUbuttonclick(int index);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // A level may have been left paused or in slow motion: time runs again before the menu shows.
    void OnFirstFrame() override;

private:
    void GoTo(int screen);
    static void StartLevel();
    void ShowSpecific(int screen);
};

}  // namespace SingleSceneTemplate
