// A gameplay scene made in code: the manager with its HUD, screens, dialogs, header and three level roots,
// each level's script listing the characters a test adds, and the session and statics put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SessionManager.h"
#include "frontend/HeaderFooter.h"
#include "gameplay/GamePlayManager.h"
#include "gameplay/GamePlayRegistration.h"
#include "gameplay/GamePlayUIManager.h"
#include "gameplay/LevelCompleteFail.h"
#include "gameplay/LevelScript.h"
#include "gameplay/ObjectiveScreen.h"
#include "gameplay/PauseScrene.h"
#include "platform/ads/Ads.h"
#include "platform/ads/HeadlessAdService.h"
#include "platform/core/Clock.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "targets/VehicleRegistration.h"
#include "tests/targets/CharacterFixture.h"

namespace platform {

// Tests derive from this fixture, call Build to assemble and start a scene around one level, then
// act through PressStart, TaggedButton and Kill and read the outcome from the screens, the hint
// and the recorded ad calls. Construction registers the components that Build adds and installs a
// headless ad service. Build wires the manager while it is inactive and activates it last.
// Session, time scale and ad service are shared by the whole process, so the destructor resets
// them after unloading the scene.
class GamePlayFixture : public CharacterFixture {
protected:
    static constexpr int kLevels = 3;

    GamePlayFixture() {
        RegisterVehicleAndSetPieceComponents();
        RegisterGamePlayComponents();
        auto ads = std::make_unique<HeadlessAdService>();
        // The raw pointer is taken before ownership moves to Ads, and is meant for use only while
        // this service stays installed.
        ads_ = ads.get();
        Ads::Use(std::move(ads));
        SessionManager::Get().LEVEL_END = false;
    }
    ~GamePlayFixture() override {
        // The scene goes first, so that anything its objects do while being torn down cannot
        // overwrite the values reset below.
        engine_.GetScenes().UnloadCurrent();
        SessionManager& session = SessionManager::Get();
        session.currentLevelNumber = 0;
        session.screenNo = 0;
        session.LEVEL_END = false;
        session.loadingSceneIndex = SingleSceneTemplate::Constants::SceneNameEnum::MainMenu;
        Time::SetScale(1.0f);
        Ads::Use(std::make_unique<HeadlessAdService>());
    }

    // Builds the scene around level `level` (0-based, one of the three roots) and runs its first frame
    // unless told not to; `characters` go into that level's script.
    void Build(int level, const std::vector<CharacterBehaviour*>& characters = {}, bool hostage = false,
               bool runFirstFrame = true) {
        // The level is chosen before the manager exists, so it is already in place when the
        // manager is activated.
        SessionManager::Get().currentLevelNumber = level;
        header_ = &Inactive("Header").AddComponent<HeaderFooter>();
        hud_ = &Inactive("Hud").AddComponent<GamePlayUIManager>();
        // Label finds its parent by name, so each screen object has to be created before its
        // labels.
        hud_->killCountText = &Label("Hud/Kills");
        hud_->clipText = &Label("Hud/Clip");
        hud_->mirrorImage = &Child("Hud", "Mirror", false);
        hud_->bloodImage = &Child("Hud", "Blood", false);
        complete_ = &Inactive("Complete").AddComponent<LevelCompleteFail>();
        complete_->txt_xp = &Label("Complete/Xp");
        complete_->txt_coins = &Label("Complete/Coins");
        fail_ = &Inactive("Fail").AddComponent<LevelCompleteFail>();
        fail_->txt_failHint = &Label("Fail/Hint");
        objective_ = &Inactive("Objective").AddComponent<ObjectiveScreen>();
        objective_->objectiveText = &Label("Objective/Text");
        pause_ = &Inactive("Pause").AddComponent<PauseScrene>();
        pause_->gpText = &Label("Pause/Text");
        SceneObject& rig = scene().CreateObject("Rig");
        // Kept inactive until all its references are set; activating it earlier would start it
        // with empty lists and null screens.
        SceneObject& managerObject = Inactive("GamePlay");
        manager_ = &managerObject.AddComponent<GamePlayManager>();
        for (int i = 0; i < kLevels; ++i) {
            SceneObject& root = Inactive("Level" + std::to_string(i));
            LevelScript& script = root.AddComponent<LevelScript>();
            // Level 1 is the only one that is not a day level, so a test picks day or night
            // through the level it builds.
            script.isDay = i != 1;
            script.isHostageLevel = hostage && i == level;
            manager_->_levelsArr.emplace_back(&root);
            SceneObject& vantage = scene().CreateObject("Vantage" + std::to_string(i));
            // The points stand 10 units apart along x, level 2's at (20, 5, 0), so a position
            // tells which level's point was used.
            vantage.GetTransform().SetPosition(Vec3(10.0f * static_cast<float>(i), 5.0f, 0.0f));
            manager_->_playerTransforms.emplace_back(&vantage.GetTransform());
        }
        // The characters can be listed only after the loop has created the level roots, and
        // `level` must be 0 to 2 for its script to exist.
        for (CharacterBehaviour* character : characters) {
            Script(level)._characters.emplace_back(&character->GetSceneObject());
        }
        for (const char* name : {"Main", "Weapon"}) {
            manager_->cameras.emplace_back(&scene().CreateObject(name).AddComponent<Camera>());
        }
        manager_->tarnFPSMain = &rig;
        manager_->_gamePlayUIManager = hud_;
        manager_->_levelCompleteScript = complete_;
        manager_->_levelFailScript = fail_;
        manager_->_headerFooterScript = header_;
        manager_->_objectiveScript = objective_;
        manager_->_pauseScript = pause_;
        managerObject.SetActive(true);
        // A caller that passes false can change the scene after activation and must run the first
        // frame itself.
        if (runFirstFrame) {
            Frames(1);
        }
    }

    // Looks the root up by name and dereferences its script, so it is valid only after Build and
    // for levels 0 to 2.
    LevelScript& Script(int level) {
        return *Find("Level" + std::to_string(level)).GetComponent<LevelScript>();
    }
    // A button carrying `tag`, as the scene's dialogs have.
    Button& TaggedButton(const std::string& tag) {
        SceneObject& object = scene().CreateObject("Button" + tag);
        object.SetTag(tag);
        return object.AddComponent<Button>();
    }

public:
    // Deals 1000 damage in a single call to the character's damage component, with zero vectors
    // and no objects passed along.
    static void Kill(CharacterBehaviour& character) {
        DamageOf(character).ApplyDamage(1000.0f, Vec3(0.0f), Vec3(0.0f), nullptr, true, false, nullptr, 0.0f);
    }

protected:
    // Raises the objective screen's event directly instead of tapping, and creates a new tagged
    // button for each press.
    void PressStart() { ObjectiveScreen::onOBJbuttonclick.Raise(&TaggedButton("TAG_BTN_OBJECTIVE_START")); }
    bool Showing(const Component* component) const { return component->GetSceneObject().IsActiveSelf(); }
    std::string Hint() const { return fail_->txt_failHint->text; }
    // Counts the recorded calls whose name and argument both match exactly; no match gives 0.
    int AdCount(const std::string& name, const std::string& argument) const {
        int count = 0;
        for (const AdCall& call : ads_->Calls()) {
            count += call.name == name && call.argument == argument ? 1 : 0;
        }
        return count;
    }

    // These pointers do not own their targets. They are null until Build sets them, except ads_,
    // which the constructor sets.
    HeaderFooter* header_ = nullptr;
    GamePlayUIManager* hud_ = nullptr;
    LevelCompleteFail* complete_ = nullptr;
    LevelCompleteFail* fail_ = nullptr;
    ObjectiveScreen* objective_ = nullptr;
    PauseScrene* pause_ = nullptr;
    GamePlayManager* manager_ = nullptr;
    HeadlessAdService* ads_ = nullptr;

private:
    // The object is switched off before it is returned, so a component added to it afterwards does
    // not start on an active object.
    SceneObject& Inactive(const std::string& name) {
        SceneObject& object = scene().CreateObject(name);
        object.SetActive(false);
        return object;
    }
    SceneObject& Child(const std::string& parent, const std::string& name, bool active = true) {
        SceneObject& object = scene().CreateObject(name, &Find(parent).GetTransform());
        object.SetActive(active);
        return object;
    }
    // Splits at the first slash: "Hud/Kills" puts a Text on a new object "Kills" under "Hud". The
    // slash is required, since without one both parts would be the whole path.
    Text& Label(const std::string& path) {
        const auto slash = path.find('/');
        return Child(path.substr(0, slash), path.substr(slash + 1)).AddComponent<Text>();
    }
};

}  // namespace platform
