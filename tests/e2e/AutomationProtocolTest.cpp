// The automation interface answers every line, bad ones with a clear error, and never crashes.
#include <gtest/gtest.h>

#include "tests/e2e/AutomationClient.h"

namespace e2e {
namespace {

using nlohmann::json;

// A content folder with one tiny scene, so these tests do not depend on the game's real content.
const std::vector<std::string> kFixtureContent = {"--content-dir", E2E_FIXTURES "/content"};

// All cases go to one process, so each also shows that the game survived the one before. A crash
// would not pass as a refusal: the client's own "no answer" error lacks the expected fragment.
TEST(AutomationProtocolTest, BadInputGetsAnErrorAnswerAndTheGameGoesOn) {
    AutomationClient game({}, kFixtureContent);
    struct Case {
        json command;
        const char* error_fragment;
    };
    // "Nowhere" is loaded twice because one answer is checked for two things: the name that was
    // asked for and the list of scenes that do exist.
    const Case cases[] = {
        {json("not an object"), "a command is a JSON object"},
        {{{"verb", "scene"}}, "missing \"cmd\""},
        {{{"cmd", "fly"}}, "unknown command 'fly'"},
        {{{"cmd", "load"}, {"scene", "Nowhere"}}, "no scene named 'Nowhere'"},
        {{{"cmd", "load"}, {"scene", "Nowhere"}}, "/scenes are LoadingScene"},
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
        // The default is true, so an answer without an "ok" field fails here instead of passing as
        // a refusal.
        EXPECT_FALSE(answer.value("ok", true)) << c.command.dump();
        EXPECT_NE(answer.value("error", "").find(c.error_fragment), std::string::npos)
            << c.command.dump() << " answered " << answer.dump();
    }
    // The refused loads must have left the current scene in place.
    EXPECT_EQ(game.Ok({{"cmd", "scene"}}).value("scene", ""), "LoadingScene") << "the game still answers";
    EXPECT_EQ(game.Ok({{"cmd", "find"}, {"name", "Child"}})["paths"], json::array({"Probe/Child"}));
    // Zero means a normal exit; Quit gives -1 for a game ended by a signal.
    EXPECT_EQ(game.Quit(), 0);
}

// Refusal is checked in two parts: each answer must name the rule that was broken, and afterwards
// the game's clock and the slider must stand where they stood at the start.
TEST(AutomationProtocolTest, NumbersOutOfRangeAndWrongShapesAreRefusedNamingTheRangeAndChangeNothing) {
    AutomationClient game({}, kFixtureContent);
    const json slider = {
        {"cmd", "get"}, {"path", "Canvas/Slider"}, {"component", "Slider"}, {"field", "value"}};
    // A step of zero frames is accepted and advances nothing, which makes it a way to read the
    // clock.
    const json before = game.Ok({{"cmd", "step"}, {"frames", 0}});
    // The base drag has usable points, and each case below spoils or adds one field. If one got
    // through, the slider (x 490 to 790) would end near (700 - 490) / 300 = 0.7, so the check at
    // the end would notice.
    const json drag = {{"cmd", "drag"}, {"path", "Canvas/Slider"}, {"from", {640, 95}}, {"to", {700, 95}}};
    // The command is taken by value, so drag itself stays as it is and the cases do not build on
    // each other.
    const auto with = [](json command, const char* key, json value) {
        command[key] = std::move(value);
        return command;
    };
    struct Case {
        json command;
        const char* error_fragment;
    };
    // The limits on seconds and frames agree: 1000000 frames at 60 a second are 16666.6 seconds.
    // 18446744073709551615 is the largest unsigned 64-bit number, which would turn into -1 if it
    // were read as signed. February 2026 has 28 days, so the 30th has the right shape but is no
    // date.
    const Case cases[] = {
        {{{"cmd", "step"}, {"seconds", 1e300}}, "\"seconds\" must be a number from 0 to 16666.6"},
        {{{"cmd", "step"}, {"seconds", -0.5}}, "\"seconds\" must be a number from 0 to"},
        {{{"cmd", "step"}, {"frames", 1e12}},
         "\"frames\" must be a whole number from 0 to 1000000, got 1000000000000"},
        {{{"cmd", "step"}, {"frames", 18446744073709551615ull}}, "\"frames\" must be a whole number from 0"},
        {{{"cmd", "step"}, {"frames", 2.5}}, "\"frames\" must be a whole number from 0 to 1000000, got 2.5"},
        {{{"cmd", "step"}, {"frames", "ten"}}, "\"frames\" must be a whole number"},
        {{{"cmd", "step"}, {"frames", 1}, {"seconds", 1}}, "give one of \"frames\" and \"seconds\""},
        {{{"cmd", "step"}}, "give one of \"frames\" and \"seconds\""},
        {with(drag, "frames", 1e12), "\"frames\" must be a whole number from 1 to 10000, got 1000000000000"},
        {with(drag, "frames", 0), "\"frames\" must be a whole number from 1 to 10000, got 0"},
        {with(drag, "frames", -4), "\"frames\" must be a whole number from 1 to 10000, got -4"},
        {with(drag, "frames", "many"), "\"frames\" must be a whole number from 1 to 10000"},
        {with(drag, "from", {1e300, 95}),
         "\"from\" must be [x, y] in screen pixels, each from -100000 to 100000"},
        {with(drag, "to", {640}), "\"to\" must be [x, y] in screen pixels"},
        {with(drag, "to", "left"), "\"to\" must be [x, y] in screen pixels"},
        {{{"cmd", "slider"}, {"path", "Canvas/Slider"}, {"value", 1e300}},
         "\"value\" must be a number from 0 to 1"},
        {{{"cmd", "slider"}, {"path", "Canvas/Slider"}, {"value", -2}},
         "\"value\" must be a number from 0 to 1"},
        {{{"cmd", "slider"}, {"path", "Canvas/Slider"}, {"value", "half"}}, "\"value\" must be a number"},
        {{{"cmd", "clock"}, {"now", "2026-02-30T10:00"}}, "the day must be from 01 to 28 in that month"},
        {{{"cmd", "clock"}, {"now", "2026-02-10T-1:00"}}, "hours 00 to 23"},
        {{{"cmd", "clock"}, {"now", "2026-02-10T25:00"}}, "the time must be from 00:00:00 to 23:59:59"},
        {{{"cmd", "clock"}, {"now", "2400-01-01T00:00Z"}}, "the year must be from 1678 to 2261, got 2400"},
        {{{"cmd", "clock"}, {"now", "1600-01-01T00:00"}}, "the year must be from 1678 to 2261, got 1600"},
        {{{"cmd", "clock"}, {"now", 20261224}}, "\"now\" must be a text"},
    };
    for (const Case& c : cases) {
        const json answer = game.Send(c.command);
        EXPECT_FALSE(answer.value("ok", true)) << c.command.dump();
        EXPECT_NE(answer.value("error", "").find(c.error_fragment), std::string::npos)
            << c.command.dump() << " answered " << answer.dump();
    }
    // These go through SendLine because a dumped JSON value is never blank. The game has to answer
    // them too: if it skipped blank lines, the client would wait for an answer that does not come.
    for (const std::string blank : {"", "   ", "\t"}) {
        const json answer = game.SendLine(blank);
        EXPECT_FALSE(answer.value("ok", true)) << "'" << blank << "'";
        EXPECT_NE(answer.value("error", "").find("an empty line"), std::string::npos) << answer.dump();
    }
    // Exact equality is right here, as neither the refused steps nor the two of zero frames move
    // the clock.
    EXPECT_EQ(game.Ok({{"cmd", "step"}, {"frames", 0}})["time"], before["time"]) << "no refused step ran";
    EXPECT_EQ(game.Ok(slider)["value"], 0.0) << "no refused drag or value reached the slider";
}

TEST(AutomationProtocolTest, MalformedJsonLineIsAnErrorNotACrash) {
    AutomationClient game({}, kFixtureContent);
    // Sent raw: a line that is no JSON at all.
    const json answer = game.Send(json::parse("\"{cmd: scene\""));
    EXPECT_FALSE(answer.value("ok", true));
    // Here the default is false, so a missing "ok" counts against the game: the same process must
    // still carry out a proper command.
    EXPECT_TRUE(game.Send({{"cmd", "prefs"}}).value("ok", false));
}

// The two forms of step share one frame length: 0.5 seconds must run 0.5 * 60 = 30 frames.
TEST(AutomationProtocolTest, StepAdvancesGameTimeAtTheFixedFrameStep) {
    AutomationClient game({}, kFixtureContent);
    // This step's end time is the baseline for the next one.
    const json first = game.Ok({{"cmd", "step"}, {"frames", 60}});
    const json second = game.Ok({{"cmd", "step"}, {"seconds", 0.5}});
    // The count covers this step alone, 30 and not the 90 run so far.
    EXPECT_EQ(second.value("frames", 0), 30);
    // The tolerance allows for rounding in the summed frame times.
    EXPECT_NEAR(second.value("time", 0.0) - first.value("time", 0.0), 0.5, 1e-3);
}

// The label shows which UI event came last, so the order matters: the click must be checked before
// the slider overwrites the text.
TEST(AutomationProtocolTest, ClicksAndSlidersReachTheUiAsAPlayersWould) {
    AutomationClient game({}, kFixtureContent);
    const json label = {{"cmd", "get"}, {"path", "Canvas/Label"}, {"component", "Text"}, {"field", "text"}};
    game.Ok({{"cmd", "click"}, {"path", "Canvas/Button"}});
    EXPECT_EQ(game.Ok(label)["value"], "clicked");

    game.Ok({{"cmd", "slider"}, {"path", "Canvas/Slider"}, {"value", 0.25}});
    // The text changes only if the slider's change event ran, so setting the value directly
    // without the event would fail here.
    EXPECT_EQ(game.Ok(label)["value"], "moved");
    EXPECT_EQ(game.Ok({{"cmd", "get"},
                       {"path", "Canvas/Slider"},
                       {"component", "Slider"},
                       {"field", "value"}})["value"],
              0.25);

    // The slider spans x 490..790 at y 95 of the 1280x720 screen: a drag to its right end sets it to 1.
    game.Ok(
        {{"cmd", "drag"}, {"path", "Canvas/Slider"}, {"from", {640, 95}}, {"to", {789, 95}}, {"frames", 5}});
    // The drag ends one pixel inside the slider, at (789 - 490) / 300 = 0.997, hence a lower bound
    // and not exactly 1.
    EXPECT_GT(game.Ok({{"cmd", "get"},
                       {"path", "Canvas/Slider"},
                       {"component", "Slider"},
                       {"field", "value"}})["value"],
              0.95);
    // "Fire" is a logical button; the answer names the key that was pressed for it.
    EXPECT_EQ(game.Ok({{"cmd", "key"}, {"name", "Fire"}, {"state", "down"}})["key"], "LeftControl");
    // Releases the button so that it is not held during the commands that follow.
    game.Ok({{"cmd", "key"}, {"name", "Fire"}, {"state", "up"}});

    // Ok proves that the cover exists, so the refused click after it is due to its being inactive
    // and not to a wrong path.
    game.Ok({{"cmd", "get"}, {"path", "Canvas/Cover"}});
    EXPECT_FALSE(game.Send({{"cmd", "click"}, {"path", "Canvas/Cover"}}).value("ok", true))
        << "an inactive element";
    // Probe is a real object, the parent of Child, so this refusal is not about a missing path
    // either.
    EXPECT_FALSE(game.Send({{"cmd", "click"}, {"path", "Probe"}}).value("ok", true)) << "no UI element";
}

}  // namespace
}  // namespace e2e
