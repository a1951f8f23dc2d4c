// The about page: its five configured links, its routed buttons, and its own showing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/AboutUS.h"
#include "platform/ads/AdConfig.h"
#include "tests/frontend/MenuFixture.h"

namespace platform {
namespace {

class AboutUSTest : public MenuFixture {
protected:
    AboutUS& page_ = Add<AboutUS>("AboutUs");
};

TEST_F(AboutUSTest, LinkButtonsOpenTheConfiguredAddressesInOrder) {
    // The expected links are read from the default config file, so the test fixes their order and
    // number, not their text.
    const AdConfig config = AdConfig::Load(AdConfig::DefaultFile());
    for (int index = 0; index < 5; ++index) {
        page_.btnAction(index);
        EXPECT_TRUE(Clicked()) << index;
    }
    EXPECT_EQ(Browser::OpenedAddresses(),
              std::vector<std::string>(config.about_links.begin(), config.about_links.end()));
}

TEST_F(AboutUSTest, OtherLinkIndicesOnlyClick) {
    // -1 and 5 lie just outside the valid indices 0 to 4: the click still happens, but nothing
    // opens.
    for (int index : {-1, 5}) {
        page_.btnAction(index);
        EXPECT_TRUE(Clicked()) << index;
    }
    EXPECT_TRUE(Browser::OpenedAddresses().empty());
}

TEST_F(AboutUSTest, ButtonsReportTheirIndexToListenersOnly) {
    std::vector<int> reported;
    // The event belongs to the class, not to page_, and the handler holds a reference to a local
    // vector, so it is disconnected before the test ends.
    Connection connection =
        AboutUS::onAUbuttonclick.Add([&reported](int index) { reported.push_back(index); });
    page_.buttonClick(0);
    page_.buttonClick(1);
    EXPECT_EQ(reported, (std::vector<int>{0, 1}));
    EXPECT_FALSE(Clicked()) << "the click is the handler's";
    connection.Disconnect();
}

TEST_F(AboutUSTest, ShowsAndHidesItsPage) {
    page_.SetActive(false);
    EXPECT_FALSE(page_.GetSceneObject().IsActiveSelf());
    page_.SetActive(true);
    EXPECT_TRUE(page_.GetSceneObject().IsActiveSelf());
}

}  // namespace
}  // namespace platform
