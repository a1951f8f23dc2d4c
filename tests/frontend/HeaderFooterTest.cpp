// The header bar owns the three stored totals, registers itself once per scene, and opens its panels; the
// more-coins dialog closes itself; a coin video pays through the header.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "frontend/CoinScript.h"
#include "frontend/HeaderFooter.h"
#include "platform/ui/Text.h"
#include "services/DovAdSdkHelper.h"
#include "tests/frontend/MenuFixture.h"
#include "tests/store/TempDir.h"

namespace platform {
namespace {

class HeaderFooterTest : public MenuFixture {
protected:
    // A header as a scene holds it: labels and panels set before it is first enabled.
    HeaderFooter& AddHeader(const std::string& name = "Header") {
        SceneObject& object = AddInactive(name);
        HeaderFooter& header = object.AddComponent<HeaderFooter>();
        header.coinsText = &Add<Text>("Coins", &object);
        header.xpText = &Add<Text>("XP", &object);
        header.settings = &AddInactive("Settings");
        header.coinDialog = &AddInactive("CoinOffer");
        object.SetActive(true);
        return header;
    }
};

TEST_F(HeaderFooterTest, FreshInstallWritesZerosAndShowsThem) {
    HeaderFooter& header = AddHeader();
    for (const char* key : {"Coins", "XP", "Kills"}) {
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
        // The fallback -1 tells a stored zero from a missing key, which a fallback of 0 would
        // hide.
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(header.coinsText->text, "0");
    EXPECT_EQ(header.xpText->text, "0");
    EXPECT_EQ(HeaderFooter::Instance.Get(), &header);
}

TEST_F(HeaderFooterTest, EnablingShowsTheStoredTotals) {
    // Written before the header exists, so the totals and labels can only have come from the
    // store.
    Prefs::SetInt("Coins", 340);
    Prefs::SetInt("XP", 70);
    Prefs::SetInt("Kills", 12);
    HeaderFooter& header = AddHeader();
    EXPECT_EQ(header.TotalCoins(), 340);
    EXPECT_EQ(header.TotalXps(), 70);
    EXPECT_EQ(header.TotalKills(), 12);
    EXPECT_EQ(header.coinsText->text, "340");
    EXPECT_EQ(header.xpText->text, "70");
}

TEST_F(HeaderFooterTest, EachSetterStoresFlushesAndShowsAtOnce) {
    // Declared first so that it is destroyed last, after the reader below has let go of the file
    // inside it.
    TempDir dir;
    const std::filesystem::path file = dir.Path() / "progress.db";
    // The file-backed store must be in use before the header is added, so that the header reads
    // from it and its setters write to it.
    Prefs::Use(PrefsStore::Open(file));
    HeaderFooter& header = AddHeader();
    header.TotalCoins(120);
    header.TotalXps(30);
    header.TotalKills(4);
    // What another reader of the file sees now is what survives the game being killed right after.
    const std::unique_ptr<PrefsStore> reader = PrefsStore::Open(file);
    EXPECT_EQ(reader->GetInt("Coins", 0), 120);
    EXPECT_EQ(reader->GetInt("XP", 0), 30);
    EXPECT_EQ(reader->GetInt("Kills", 0), 4);
    EXPECT_EQ(header.coinsText->text, "120");
    EXPECT_EQ(header.xpText->text, "30");

    header.TotalCoins(header.TotalCoins() - 100);
    EXPECT_EQ(header.coinsText->text, "20") << "spending shows at once";
    Prefs::Use(PrefsStore::InMemory());  // closes the file before its folder goes
}

TEST_F(HeaderFooterTest, TheFirstLiveHeaderStaysRegisteredUntilItIsDestroyed) {
    HeaderFooter& first = AddHeader("First");
    // Changed in the store directly after the first header has read it, so 75 on the second
    // header's label proves that this header did its own read even though it is not the registered
    // one.
    Prefs::SetInt("Coins", 75);
    HeaderFooter& second = AddHeader("Second");
    EXPECT_EQ(HeaderFooter::Instance.Get(), &first);
    EXPECT_EQ(second.coinsText->text, "75") << "a later header still shows the stored values";

    scene().Destroy(first.GetSceneObject());
    engine_.StepFrames(1);
    // The second header is still alive here but does not take over: the registration stays empty
    // until a newly added header claims it.
    EXPECT_FALSE(HeaderFooter::Instance);
    HeaderFooter& next = AddHeader("NextScene");
    EXPECT_EQ(HeaderFooter::Instance.Get(), &next);
}

TEST_F(HeaderFooterTest, ButtonsClickThenOpenTheirPanel) {
    HeaderFooter& header = AddHeader();
    header.SettingsButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(header.settings->IsActiveSelf());
    EXPECT_FALSE(header.coinDialog->IsActiveSelf());
    header.MoreCashButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_TRUE(header.coinDialog->IsActiveSelf());
}

TEST_F(HeaderFooterTest, CoinDialogClosesItself) {
    // No header is added, so the dialog must be able to close without one.
    CoinScript& dialog = Add<CoinScript>("CoinOffer");
    dialog.CrossButtonClicked();
    EXPECT_TRUE(Clicked());
    EXPECT_FALSE(dialog.GetSceneObject().IsActiveSelf());
}

TEST_F(HeaderFooterTest, CoinVideoPaysFiftyThroughTheHeader) {
    // Stored first so that the header starts from 10, and the video's 50 coins bring it to 60.
    Prefs::SetInt("Coins", 10);
    HeaderFooter& header = AddHeader();
    DovAdSdkHelper& helper = Add<DovAdSdkHelper>("DovAdSdkHelper");
    helper.WatchVideoButtonClicked(0);
    EXPECT_TRUE(Clicked());
    // The video stays pending until the test completes it, so the payment comes from its
    // completion and not from the button press.
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    EXPECT_EQ(header.TotalCoins(), 60);
    EXPECT_EQ(Prefs::GetInt("Coins", 0), 60);
    EXPECT_EQ(header.coinsText->text, "60");
}

TEST_F(HeaderFooterTest, CoinVideoWithoutAHeaderIsReportedUnpaid) {
    DovAdSdkHelper& helper = Add<DovAdSdkHelper>("DovAdSdkHelper");
    helper.WatchVideoButtonClicked(0);
    ASSERT_TRUE(ads_->CompletePendingRewardedVideo());
    // The key must be missing altogether: the coins are not written to the store behind the absent
    // header's back, and the loss shows only in the error log.
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    const auto lines = Log::Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const LogLine& line) {
        // Looks for part of the message among all the logged lines, so other lines and the rest of
        // the wording do not matter.
        return line.level == LogLevel::Error && line.text.find("50 coins are not paid") != std::string::npos;
    }));
}

}  // namespace
}  // namespace platform
