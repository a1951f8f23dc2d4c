// The loading scene: the splash once per process, the music after it, the held-back load that takes over
// after nine seconds, and the rotating backgrounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/SessionManager.h"
#include "frontend/LoadingScene.h"
#include "frontend/SceneLoadErrorPanel.h"
#include "platform/core/Clock.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/frontend/SessionRestore.h"
#include "tests/store/TempDir.h"

namespace platform {
namespace {

using SingleSceneTemplate::Constants;

constexpr float kSplashSeconds = 3.0f;

// Movie files store numbers with the highest byte first: 1000 is written as 00 00 03 E8.
void PutBigEndian(std::vector<char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xffu));
    }
}

// A box: its size, its four-letter type, its body.
std::vector<char> Box(const char* type, const std::vector<char>& body) {
    std::vector<char> box;
    // The size includes the 8 bytes of size and type. The header's 20 bytes make a box of 28, and
    // the movie box around it is 36.
    PutBigEndian(box, static_cast<std::uint32_t>(8 + body.size()));
    box.insert(box.end(), type, type + 4);
    box.insert(box.end(), body.begin(), body.end());
    return box;
}

// The smallest movie whose header gives a length: a file-type box, then a movie box with its header.
void WriteSplash(const std::filesystem::path& file, float seconds) {
    std::vector<char> header(12, 0);  // version and flags, creation and modification times
    PutBigEndian(header, 1000);       // time units per second
    // The length in the time units given above: 3 seconds become 3000.
    PutBigEndian(header, static_cast<std::uint32_t>(seconds * 1000));
    std::vector<char> movie = Box("ftyp", {'i', 's', 'o', 'm', 0, 0, 2, 0});
    const std::vector<char> moov = Box("moov", Box("mvhd", header));
    movie.insert(movie.end(), moov.begin(), moov.end());
    // The splash's path may include folders, which a fresh temporary directory does not have.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(movie.data(), static_cast<std::streamsize>(movie.size()));
}

class LoadingSceneTest : public MenuFixture {
protected:
    LoadingSceneTest() {
        // The movie and the content root must be in place before a loading screen starts, since
        // that is when it looks for the splash.
        WriteSplash(content_.Path() / LoadingScene::kSplashVideo, kSplashSeconds);
        ContentPath::SetRoot(content_.Path());
        engine_.GetScenes().Register("MainMenu", [](Scene& menu) {
            menu.CreateObject("Menu");
            return true;
        });
    }
    // The root is shared by the whole process, so the tests that follow need it back.
    ~LoadingSceneTest() override { ContentPath::SetRoot(SNIPER_CONTENT_DIR); }

    // The loading screen with `pictures` backgrounds, hidden as a scene may leave them; it starts next frame.
    LoadingScene& AddLoadingScreen(int pictures) {
        // Kept inactive until the pictures are in its list, so the screen never starts with a
        // partial one.
        SceneObject& object = AddInactive("LoadingScene");
        LoadingScene& loading = object.AddComponent<LoadingScene>();
        for (int i = 0; i < pictures; ++i) {
            loading.LoadingImages.push_back(
                &AddInactive("Background" + std::to_string(i)).AddComponent<Image>());
        }
        object.SetActive(true);
        return loading;
    }
    std::string Current() { return engine_.GetScenes().CurrentName(); }

    TempDir content_;
    VideoPlayer video_{engine_};
};

TEST_F(LoadingSceneTest, FirstVisitPlaysTheSplashThenTheMusicThenTheMenuTakesOver) {
    // A stopped clock, as an earlier scene may leave it, which the screen has to set running
    // again.
    Time::SetScale(0.0f);
    AddLoadingScreen(3);
    engine_.StepFrames(1);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_TRUE(video_.IsPlaying());
    EXPECT_FALSE(SessionManager::Get().isFirstLaunch);
    engine_.StepSeconds(kSplashSeconds - 0.5f);
    EXPECT_FALSE(sound_->loading->IsPlaying()) << "the music waits for the splash";

    engine_.StepSeconds(0.6f);
    EXPECT_FALSE(video_.IsPlaying());
    EXPECT_TRUE(sound_->loading->IsPlaying());
    // About 0.1 seconds of the wait passed in the step before, so this reaches 8.9 of 9 seconds
    // and the next step 9.2.
    engine_.StepSeconds(LoadingScene::kHoldSeconds - 0.2f);
    EXPECT_EQ(Current(), "Empty") << "the prepared menu waits for the nine seconds";
    EXPECT_FALSE(Log::Contains("Loading complete"));
    engine_.StepSeconds(0.3f);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_TRUE(Log::Contains("Loading complete"));
}

TEST_F(LoadingSceneTest, TheBarFillsOverTheWaitAfterTheSplash) {
    SessionManager::Get().isFirstLaunch = true;  // the session outlives the tests before
    LoadingScene& loading = AddLoadingScreen(3);
    Image& bar = Add<Image>("Bar");
    bar.type = Image::Type::Filled;
    loading.progressBar = &bar;
    engine_.StepSeconds(kSplashSeconds - 0.5f);
    EXPECT_EQ(bar.GetFillAmount(), 0.0f) << "empty while the splash plays";
    engine_.StepSeconds(0.6f);
    engine_.StepSeconds(LoadingScene::kHoldSeconds / 2.0f);
    // 0.1 + 4.5 seconds of 9 is about 0.51, so the splash's three seconds are not counted in.
    EXPECT_NEAR(bar.GetFillAmount(), 0.5f, 0.05f);
    engine_.StepSeconds(LoadingScene::kHoldSeconds / 2.0f - 0.1f);
    EXPECT_GT(bar.GetFillAmount(), 0.95f);
    EXPECT_EQ(Current(), "Empty");
}

TEST_F(LoadingSceneTest, LaterVisitsSkipTheSplashAndLoadTheChosenScene) {
    SessionManager::Get().isFirstLaunch = false;
    SessionManager::Get().loadingSceneIndex = Constants::SceneNameEnum::GamePlayScene;
    engine_.GetScenes().Register("GamePlayScene", [](Scene&) { return true; });
    AddLoadingScreen(3);
    engine_.StepFrames(1);
    EXPECT_FALSE(video_.IsPlaying());
    EXPECT_TRUE(sound_->loading->IsPlaying());
    engine_.StepSeconds(LoadingScene::kHoldSeconds + 0.1f);
    EXPECT_EQ(Current(), "GamePlayScene");
}

TEST_F(LoadingSceneTest, MissingSplashIsSkipped) {
    // Removes the movie that the constructor wrote.
    std::filesystem::remove(content_.Path() / LoadingScene::kSplashVideo);
    AddLoadingScreen(3);
    engine_.StepFrames(1);
    EXPECT_FALSE(video_.IsPlaying());
    EXPECT_TRUE(sound_->loading->IsPlaying());
    // The first launch is used up even though nothing was played.
    EXPECT_FALSE(SessionManager::Get().isFirstLaunch);
}

// A target that cannot load: the panel names it, and offers the way back only to a menu that loads.
class LoadFailureTest : public LoadingSceneTest {
protected:
    LoadFailureTest() {
        SessionManager::Get().isFirstLaunch = false;
        // Not 0, so that the reset on the way back to the menu can be seen.
        SessionManager::Get().screenNo = 2;
        // This form of builder hands back a reason, which the panel is expected to quote.
        engine_.GetScenes().Register("GamePlayScene", [](Scene&, std::string& error) {
            error = "levels.json: /levels/3: no such rifle";
            return false;
        });
    }

    // The loading screen with an error panel: a message and a back button, all hidden as the scene has them.
    LoadingScene& AddScreenWithPanel() {
        SceneObject& panelObject = AddInactive("LoadError");
        panel_ = &panelObject.AddComponent<SceneLoadErrorPanel>();
        panel_->message = &Add<Text>("Message", &panelObject);
        back_ = &AddInactive("Back", &panelObject);
        panel_->backButton = back_;
        LoadingScene& loading = AddLoadingScreen(2);
        // Set after the screen was activated but still in time, because the screen starts with the
        // next frame.
        loading.loadErrorPanel = panel_;
        return loading;
    }
    void MakeMenuFail() {
        // Takes the place of the working menu that the base fixture registered under the same
        // name.
        engine_.GetScenes().Register("MainMenu", [](Scene&, std::string& error) {
            error = "the menu is torn";
            return false;
        });
    }
    std::string Message() const { return panel_->message->text; }

    // As a member it is constructed before the constructor's body changes the session.
    SessionRestore session_;
    SceneLoadErrorPanel* panel_ = nullptr;
    SceneObject* back_ = nullptr;
};

TEST_F(LoadFailureTest, BrokenTargetIsNamedAtOnceWithAWayBackToTheMenu) {
    SessionManager::Get().loadingSceneIndex = Constants::SceneNameEnum::GamePlayScene;
    LoadingScene& loading = AddScreenWithPanel();
    // A few frames are enough for the target to fail and the menu to be prepared, far less than
    // the nine seconds.
    engine_.StepFrames(4);
    ASSERT_TRUE(panel_->IsShowing()) << "no need to sit out the wait for a scene that failed";
    EXPECT_NE(Message().find("'GamePlayScene'"), std::string::npos) << Message();
    EXPECT_NE(Message().find("levels.json: /levels/3: no such rifle"), std::string::npos) << Message();
    EXPECT_TRUE(back_->IsActiveSelf());

    // Even after the full wait nothing may take over by itself: the prepared menu is held until
    // ReturnToMenu().
    engine_.StepSeconds(LoadingScene::kHoldSeconds + 1.0f);
    EXPECT_EQ(Current(), "Empty") << "the prepared menu waits for the player";
    EXPECT_FALSE(Log::Contains("Loading complete"));

    loading.ReturnToMenu();
    EXPECT_TRUE(Clicked());
    engine_.StepFrames(1);
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(SessionManager::Get().screenNo, 0);
    EXPECT_EQ(SessionManager::Get().loadingSceneIndex, Constants::SceneNameEnum::MainMenu);
}

TEST_F(LoadFailureTest, UnknownTargetIsNamedToo) {
    // A number cast to the enumeration, to get a target that no registered scene answers to.
    SessionManager::Get().loadingSceneIndex = static_cast<Constants::SceneNameEnum>(9);
    AddScreenWithPanel();
    engine_.StepFrames(4);
    ASSERT_TRUE(panel_->IsShowing());
    EXPECT_NE(Message().find("no scene has that name"), std::string::npos) << Message();
    EXPECT_TRUE(back_->IsActiveSelf());
}

TEST_F(LoadFailureTest, NoWayBackWhenTheMenuItselfCannotLoad) {
    MakeMenuFail();
    // The menu fails once as the target itself and once as the way back from another failed
    // target; its reason has to appear in both cases.
    for (const auto target : {Constants::SceneNameEnum::MainMenu, Constants::SceneNameEnum::GamePlayScene}) {
        SessionManager::Get().loadingSceneIndex = target;
        LoadingScene& loading = AddScreenWithPanel();
        engine_.StepFrames(4);
        ASSERT_TRUE(panel_->IsShowing()) << Constants::SceneName(target);
        EXPECT_FALSE(back_->IsActiveSelf()) << Constants::SceneName(target);
        EXPECT_NE(Message().find("the menu is torn"), std::string::npos) << Message();
        // Called although the button is hidden: with no menu prepared it must leave the current
        // scene alone.
        loading.ReturnToMenu();
        engine_.StepFrames(2);
        EXPECT_EQ(Current(), "Empty");
    }
}

TEST_F(LoadingSceneTest, ShowsThePicturesAndChangesThemEveryTwoSeconds) {
    SessionManager::Get().isFirstLaunch = false;
    LoadingScene& loading = AddLoadingScreen(3);
    int changes = 0;
    int last = loading.lastBgIndex;
    // 4.1 seconds of frames cover the changes at 0, 2 and 4 seconds and end before the one at 6.
    const int frames = static_cast<int>(4.1f / engine_.GetFrameStep());
    for (int frame = 0; frame < frames; ++frame) {
        engine_.StepFrames(1);
        // Comparing indices counts every change because a pick never repeats the one before, and
        // the first differs from the starting index 0.
        changes += loading.lastBgIndex != last ? 1 : 0;
        last = loading.lastBgIndex;
    }
    EXPECT_EQ(changes, 3) << "at once, after 2 and after 4 seconds";
    for (const Ref<Image>& image : loading.LoadingImages) {
        EXPECT_TRUE(image->GetSceneObject().IsActiveSelf());
    }
}

// Background changes called directly: the screen's own sequence is kept from starting.
class BackgroundTest : public LoadingSceneTest {
protected:
    // A fixed seed gives the same picks on every run.
    BackgroundTest() { Random::Seed(7); }

    LoadingScene& AddIdleScreen(int pictures) {
        LoadingScene& loading = AddLoadingScreen(pictures);
        // Disabled before its first frame, so the screen's own changes and loading do not mix with
        // the direct calls.
        loading.SetEnabled(false);
        return loading;
    }
};

TEST_F(BackgroundTest, EachChangePicksAnotherPictureAndTheFirstNeverPictureZero) {
    LoadingScene& loading = AddIdleScreen(3);
    std::vector<int> picked;
    // With three pictures, sixty picks that merely drew at random would almost surely repeat one
    // somewhere.
    for (int change = 0; change < 60; ++change) {
        loading.LoadBackgrounds();
        picked.push_back(loading.lastBgIndex);
    }
    // lastBgIndex starts at 0, so picture 0 counts as the one shown before.
    EXPECT_NE(picked.front(), 0);
    for (std::size_t i = 1; i < picked.size(); ++i) {
        EXPECT_NE(picked[i], picked[i - 1]) << "change " << i;
    }
}

TEST_F(BackgroundTest, PickedPictureFadesOutAndTheLastOneBackInOnRealTime) {
    LoadingScene& loading = AddIdleScreen(3);
    loading.LoadBackgrounds();
    const int picked = loading.lastBgIndex;
    // With the game clock stopped, the fades can finish only if they run on real time.
    Time::SetScale(0.0f);
    engine_.StepSeconds(LoadingScene::kBackgroundPeriod + 0.1f);
    EXPECT_FLOAT_EQ(loading.LoadingImages[static_cast<std::size_t>(picked)]->GetFadeAlpha(), 0.0f);
    // Picture 0 was the last one, so it is the one faded in; its alpha goes to 2, above the 1 of
    // an untouched picture.
    EXPECT_FLOAT_EQ(loading.LoadingImages[0]->GetFadeAlpha(), 2.0f);
}

TEST_F(BackgroundTest, FewerThanTwoPicturesChangeNothing) {
    // With no picture there is nothing to pick, and with one there is no other to change to, so
    // the index stays 0 and no fade starts.
    for (int pictures : {0, 1}) {
        LoadingScene& loading = AddIdleScreen(pictures);
        loading.LoadBackgrounds();
        EXPECT_EQ(loading.lastBgIndex, 0) << pictures;
        for (const Ref<Image>& image : loading.LoadingImages) {
            EXPECT_FLOAT_EQ(image->GetFadeAlpha(), 1.0f);
        }
    }
}

}  // namespace
}  // namespace platform
