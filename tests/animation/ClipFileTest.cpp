// The clip file format, the clip library and what a missing or broken clip does.
#include <gtest/gtest.h>

#include "platform/animation/ClipLibrary.h"
#include "platform/core/Engine.h"
#include "tests/animation/AnimationFixture.h"

namespace platform {
namespace {

// Adds one for each line logged at exactly this level whose text contains the part (a bool counts
// as 0 or 1). The tests use it where a complaint must come exactly once, which Log::Contains
// cannot tell.
int CountLines(LogLevel level, const std::string& part) {
    int count = 0;
    for (const LogLine& line : Log::Lines()) {
        count += line.level == level && line.text.find(part) != std::string::npos;
    }
    return count;
}

TEST_F(AnimationFixture, AClipFileGivesCurvesEventsAndWrapMode) {
    const std::shared_ptr<const AnimationClip> door = ClipLibrary::Load("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetName(), "Door");
    EXPECT_EQ(door->GetLength(), 2.0f);
    EXPECT_EQ(door->GetWrapMode(), WrapMode::ClampForever);
    // Fatal, so that a clip with fewer curves stops the test here instead of being indexed past
    // its end below. The indices follow the order of the curves in the clip.
    ASSERT_EQ(door->GetCurves().size(), 2u);
    // Refers into the clip, so it is good only while the shared pointer above holds it.
    const AnimationCurve& handle = door->GetCurves()[1];
    EXPECT_EQ(handle.GetPath(), "Hinge/Handle");
    EXPECT_EQ(handle.GetProperty(), "active");
    EXPECT_EQ(handle.GetInterpolation(), CurveInterpolation::Constant);
    // Constant interpolation steps from key to key without blending, so the sample at 0.99 s must
    // be exactly 1.
    EXPECT_EQ(handle.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(door->GetCurves()[0].Evaluate(0.75f), 40.0f);

    const std::vector<AnimationEvent>& events = door->GetEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].operation, "SetTimeScale");
    EXPECT_EQ(events[0].argument, Value(0.5f));
    EXPECT_EQ(events[1].argument, Value(std::string("open")));
    EXPECT_EQ(events[2].argument, Value(1));  // a whole number stays one, for operations that take an int
    // An event without a value to pass on compares equal to a default-made Value.
    EXPECT_EQ(events[3].argument, Value());
    // Comparing shared pointers compares addresses: an equal clip parsed a second time would fail
    // here.
    EXPECT_EQ(ClipLibrary::Load("Door"), door);  // read once, shared
}

// One text that must be refused. The pointers own nothing, so what they point to has to outlive
// the test run: string literals do, and so does the namespace-scope string behind the nesting
// case.
struct BrokenCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    const char* json;
    // Only the middle of the logged message; the test puts the file's path before it and the
    // closing words after it.
    const char* reason;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BrokenCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenClipTest : public AnimationFixture, public testing::WithParamInterface<BrokenCase> {};

// Parses the text directly, with no file behind it: the path handed in matters only for the
// message. A refusal has two halves, a null clip and a line that names file and place, and both
// are checked.
TEST_P(BrokenClipTest, IsRefusedNamingTheFileAndTheReason) {
    const BrokenCase& broken = GetParam();
    EXPECT_EQ(ClipFile::Parse("Case", broken.json, "clips/Case.json"), nullptr);
    EXPECT_TRUE(Log::Contains(std::string("animation clip clips/Case.json: ") + broken.reason +
                              "; the clip plays nothing"))
        << (Log::Lines().empty() ? std::string("nothing logged") : Log::Lines().back().text);
}

// A wrap mode that is no text is printed in the message: it must not recurse through 20,000 levels.
const std::string kNestedTooDeep =
    R"({"length": 1, "wrapMode": )" + std::string(20000, '[') + std::string(20000, ']') + "}";

// The nesting case's column can be worked out: 26 characters come before the first bracket and the
// object itself is level 1, so the 128th bracket opens level 129, at column 26 + 128 = 154.
// KeyNotAPair and NegativeTime give no length either, yet expect the complaint about the key, so
// keys must be checked before a missing length is.
INSTANTIATE_TEST_SUITE_P(
    Format, BrokenClipTest,
    testing::Values(
        BrokenCase{
            "NotAnObject", "[1]",
            "the file: expects an object with \"length\", \"wrapMode\", \"curves\", \"events\", got a list"},
        BrokenCase{"UnknownKey", R"({"length": 1, "wrapmode": "loop"})",
                   "the file: unknown key \"wrapmode\" (a clip file knows length, wrapMode, curves, events)"},
        BrokenCase{"UnknownWrapMode", R"({"length": 1, "wrapMode": "bounce"})",
                   "wrapMode: expects \"once\", \"loop\", \"pingPong\" or \"clampForever\", got \"bounce\""},
        BrokenCase{"ZeroLength", R"({"length": 0})", "length: must be above 0, got 0 s"},
        BrokenCase{"NumberPastADoublesRange", R"({"length": 1e999})",
                   "is not valid JSON ([json.exception.out_of_range.406] number overflow parsing '1e999')"},
        BrokenCase{"NestedPastTheBound", kNestedTooDeep.c_str(),
                   "lists and objects nest more than 128 levels deep (line 1, column 154)"},
        BrokenCase{"NoLengthAndNothingAfterZero", R"({"events": [{"time": 0, "operation": "Mark"}]})",
                   "length: missing, and no key or event lies after 0 s: give the clip a length"},
        BrokenCase{"LengthBeforeTheLastKey",
                   R"({"length": 0.5, "curves": [{"property": "active", "keys": [[1, 1]]}]})",
                   "length: 0.5 s ends before the clip's last key or event at 1 s"},
        BrokenCase{"KeysOutOfOrder", R"({"curves": [{"property": "active", "keys": [[0.5, 0], [0.25, 1]]}]})",
                   "curves[0].keys[1]: a key at 0.25 s follows one at 0.5 s: keys must be in time order"},
        BrokenCase{"KeyNotAPair", R"({"curves": [{"property": "active", "keys": [[0.5]]}]})",
                   "curves[0].keys[0]: expects [time, value], got a list"},
        BrokenCase{"NegativeTime", R"({"curves": [{"property": "active", "keys": [[-1, 0]]}]})",
                   "curves[0].keys[0]: a time cannot be negative, got -1 s"},
        BrokenCase{"NoKeys", R"({"length": 1, "curves": [{"property": "active", "keys": []}]})",
                   "curves[0].keys: expects a list of at least one [time, value] key, got a list"},
        BrokenCase{"NoProperty", R"({"length": 1, "curves": [{"path": "Hinge", "keys": [[0, 0]]}]})",
                   "curves[0]: has no \"property\""},
        BrokenCase{
            "UnknownInterpolation",
            R"({"length": 1, "curves": [{"property": "active", "interpolation": "smooth", "keys": [[0, 0]]}]})",
            "curves[0].interpolation: expects \"linear\" or \"constant\", got \"smooth\""},
        BrokenCase{"EventWithoutOperation", R"({"length": 1, "events": [{"time": 0.5}]})",
                   "events[0]: has no \"operation\""},
        BrokenCase{"EventArgumentNotAValue",
                   R"({"length": 1, "events": [{"time": 0.5, "operation": "Mark", "argument": [1]}]})",
                   "events[0].argument: expects a number, a text, true/false or null, got a list"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(AnimationFixture, TextThatIsNotJsonIsRefusedWithTheParsersPosition) {
    EXPECT_EQ(ClipFile::Parse("Case", R"({"length": 1,)", "clips/Case.json"), nullptr);
    // Calling back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(Log::Lines().empty());
    const std::string line = Log::Lines().back().text;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the line
    // begins with this text. The parser's own words after the bracket are left open, apart from
    // the position checked next.
    EXPECT_EQ(line.rfind("animation clip clips/Case.json: is not valid JSON (", 0), 0u) << line;
    EXPECT_NE(line.find("line 1"), std::string::npos) << line;
}

// Two components each list the missing clip and try to play it twice. One warning in total means
// that the complaint is remembered across components and not by each of them.
TEST_F(AnimationFixture, AMissingClipIsReportedOnceByNameAndPlaysNothing) {
    for (const char* name : {"Guard", "Driver"}) {
        Animation& animation = scene().CreateObject(name).AddComponent<Animation>();
        animation.SetClips(AnimationClipList({"death_from_back_headshot"}));
        animation.SetClipName("death_from_back_headshot");
        EXPECT_FALSE(animation.Play("death_from_back_headshot"));
        EXPECT_FALSE(animation.Play());
        // The list keeps the name although nothing could be loaded for it.
        EXPECT_EQ(animation.GetClips().GetNames(), std::vector<std::string>{"death_from_back_headshot"});
    }
    // Lets both components run for a while, so that a warning repeated every frame would push the
    // count above one.
    engine_.StepFrames(2);
    EXPECT_EQ(CountLines(LogLevel::Warning, "death_from_back_headshot"), 1);
    EXPECT_TRUE(Log::Contains("no animation clip \"death_from_back_headshot\" (" SNIPER_ANIMATION_FIXTURES
                              "/clips/death_from_back_headshot.json); it plays nothing"));
}

TEST_F(AnimationFixture, ABrokenClipInTheListPlaysNothingWhileTheOthersPlay) {
    // The child that the door clip is expected to turn; its angle shows below whether the clip
    // really plays.
    SceneObject& hinge = scene().CreateObject("Hinge", &rig_->GetTransform());
    // A clip with a fault in its file, a good one, and a name that is really a path: each bad
    // entry must fail alone and leave the good one playable.
    animation_->SetClips(AnimationClipList({"Broken", "Door", "../Door"}));
    EXPECT_FALSE(animation_->Play("Broken"));
    EXPECT_TRUE(animation_->Play("Door"));
    engine_.StepSeconds(1.0f);
    // A lower bound is enough to prove movement and does not tie the test to the exact sample the
    // last frame lands on.
    EXPECT_GT(hinge.GetTransform().GetLocalEulerAngles().y, 10.0f);
    // A clip that exists but is broken is logged as an error, while a missing one is a warning. It
    // comes once, although the clip is both listed and asked for.
    EXPECT_EQ(CountLines(LogLevel::Error, "Broken.json"), 1);
    EXPECT_TRUE(
        Log::Contains("animation clip " SNIPER_ANIMATION_FIXTURES
                      "/clips/Broken.json: curves[0].keys[1]: a key at 0.25 s follows one at 0.5 s: keys "
                      "must be in time order; the clip plays nothing"));
    // The name is refused for its form, with a message of its own and not the one for a missing
    // clip.
    EXPECT_TRUE(
        Log::Contains("\"../Door\" is not an animation clip name (a file name in clips/); it plays nothing"));
}

}  // namespace
}  // namespace platform
