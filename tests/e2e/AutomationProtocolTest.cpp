// The automation interface answers every line, bad ones with a clear error, and never crashes.
#include <gtest/gtest.h>

#include "tests/e2e/AutomationClient.h"

namespace e2e {
namespace {

using nlohmann::json;

// A content folder with one tiny scene, so these tests do not depend on the game's real content.
const std::vector<std::string> kFixtureContent = {"--content-dir", E2E_FIXTURES "/content"};

TEST(AutomationProtocolTest, BadInputGetsAnErrorAnswerAndTheGameGoesOn) {
    AutomationClient game({}, kFixtureContent);
    struct Case {
        json command;
        const char* error_fragment;
    };
    const Case cases[] = {
        {json("not an object"), "a command is a JSON object"},
        {{{"verb", "scene"}}, "missing \"cmd\""},
        {{{"cmd", "fly"}}, "unknown command 'fly'"},
        {{{"cmd", "load"}, {"scene", "Nowhere"}}, "no scene named 'Nowhere'"},
        {{{"cmd", "step"}, {"frames", -3}}, "\"frames\" must be a whole number"},
        {{{"cmd", "step"}, {"seconds", "ten"}}, "\"seconds\" must be a number"},
        {{{"cmd", "get"}, {"path", "No/Such/Object"}}, "no object at 'No/Such/Object'"},
        {{{"cmd", "click"}, {"path", "No/Such/Object"}}, "no object at 'No/Such/Object'"},
        {{{"cmd", "clock"}, {"now", "tomorrow"}}, "\"now\" must be an ISO time"},
        {{{"cmd", "key"}, {"name", "NoSuchKey"}, {"state", "down"}}, "neither a logical button nor a key"},
        {{{"cmd", "reward"}}, "no rewarded video is showing"},
    };
    for (const Case& c : cases) {
        const json answer = game.Send(c.command);
        EXPECT_FALSE(answer.value("ok", true)) << c.command.dump();
        EXPECT_NE(answer.value("error", "").find(c.error_fragment), std::string::npos)
            << c.command.dump() << " answered " << answer.dump();
    }
    EXPECT_EQ(game.Ok({{"cmd", "scene"}}).value("scene", ""), "LoadingScene") << "the game still answers";
    EXPECT_EQ(game.Ok({{"cmd", "find"}, {"name", "Child"}})["paths"], json::array({"Probe/Child"}));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(AutomationProtocolTest, MalformedJsonLineIsAnErrorNotACrash) {
    AutomationClient game({}, kFixtureContent);
    // Sent raw: a line that is no JSON at all.
    const json answer = game.Send(json::parse("\"{cmd: scene\""));
    EXPECT_FALSE(answer.value("ok", true));
    EXPECT_TRUE(game.Send({{"cmd", "prefs"}}).value("ok", false));
}

TEST(AutomationProtocolTest, StepAdvancesGameTimeAtTheFixedFrameStep) {
    AutomationClient game({}, kFixtureContent);
    const json first = game.Ok({{"cmd", "step"}, {"frames", 60}});
    const json second = game.Ok({{"cmd", "step"}, {"seconds", 0.5}});
    EXPECT_EQ(second.value("frames", 0), 30);
    EXPECT_NEAR(second.value("time", 0.0) - first.value("time", 0.0), 0.5, 1e-3);
}

TEST(AutomationProtocolTest, ClicksAndSlidersReachTheUiAsAPlayersWould) {
    AutomationClient game({}, kFixtureContent);
    const json label = {{"cmd", "get"}, {"path", "Canvas/Label"}, {"component", "Text"}, {"field", "text"}};
    game.Ok({{"cmd", "click"}, {"path", "Canvas/Button"}});
    EXPECT_EQ(game.Ok(label)["value"], "clicked");

    game.Ok({{"cmd", "slider"}, {"path", "Canvas/Slider"}, {"value", 0.25}});
    EXPECT_EQ(game.Ok(label)["value"], "moved");
    EXPECT_EQ(game.Ok({{"cmd", "get"},
                       {"path", "Canvas/Slider"},
                       {"component", "Slider"},
                       {"field", "value"}})["value"],
              0.25);

    // The slider spans x 490..790 at y 95 of the 1280x720 screen: a drag to its right end sets it to 1.
    game.Ok(
        {{"cmd", "drag"}, {"path", "Canvas/Slider"}, {"from", {640, 95}}, {"to", {789, 95}}, {"frames", 5}});
    EXPECT_GT(game.Ok({{"cmd", "get"},
                       {"path", "Canvas/Slider"},
                       {"component", "Slider"},
                       {"field", "value"}})["value"],
              0.95);
    EXPECT_EQ(game.Ok({{"cmd", "key"}, {"name", "Fire"}, {"state", "down"}})["key"], "LeftControl");
    game.Ok({{"cmd", "key"}, {"name", "Fire"}, {"state", "up"}});

    game.Ok({{"cmd", "get"}, {"path", "Canvas/Cover"}});
    EXPECT_FALSE(game.Send({{"cmd", "click"}, {"path", "Canvas/Cover"}}).value("ok", true))
        << "an inactive element";
    EXPECT_FALSE(game.Send({{"cmd", "click"}, {"path", "Probe"}}).value("ok", true)) << "no UI element";
}

}  // namespace
}  // namespace e2e
