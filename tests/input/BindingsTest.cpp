/*
 * Checks how bindings text becomes an InputBindings value and what happens to text that is wrong.
 * Parse and Load both work over a set of built-in bindings, replacing the entries that read well
 * and logging the ones that do not, so the tests compare the result with built_in_ and search the
 * log. The log outlives a single call, so tests clear it just before the call whose messages they
 * look at.
 */
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid, so parallel test processes write different files

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputBindings.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

// Searches for a part of a line, so a case can give just the telling piece of a message. An empty
// log gives false.
bool AnyLineContains(std::string_view text) {
    for (const LogLine& line : Log::Lines()) {
        if (line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class BindingsTest : public testing_support::CleanProcessTest {
protected:
    // The broken cases log problems on purpose, so echoing is turned off.
    BindingsTest() { Log::SetEcho(false); }
    // Removing a file that does not exist is no error, so tests that never call Write can share
    // this destructor.
    ~BindingsTest() override { std::filesystem::remove(file_); }

    // The stream is a temporary that closes at the end of the statement, so the text has reached
    // the file before Load reads it.
    void Write(std::string_view text) { std::ofstream(file_) << text; }

    const InputBindings built_in_ = InputBindings::BuiltIn();
    const std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("sniper-input-" + std::to_string(getpid()) + ".json");
};

TEST_F(BindingsTest, ShippedFileLoadsCleanlyAndBindsTheGamesInputsToEveryDevice) {
    Log::Clear();
    const InputBindings shipped = InputBindings::LoadContent();
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front().text;
    EXPECT_EQ(shipped, built_in_) << "the built-in bindings are the shipped file";

    for (const char* button : {"Fire", "Reload", "Zoom", "Back Key", "Submit"}) {
        EXPECT_TRUE(shipped.buttons.contains(button)) << button;
    }
    // Comparing whole vectors also fixes the order of the keys.
    EXPECT_EQ(shipped.buttons.at("Back Key"), (std::vector<std::string>{"Escape", "PadB", "PadBack"}));
    EXPECT_EQ(shipped.axes.at("Mouse X").axes.front().axis, "MouseX");
    EXPECT_EQ(shipped.axes.at("Mouse Y").axes.front().axis, "MouseY");
    for (const char* axis : {"Horizontal", "Vertical"}) {
        const AxisBinding& binding = shipped.axes.at(axis);
        // Each movement axis needs keys for both directions and at least one device axis.
        EXPECT_FALSE(binding.positive.empty() || binding.negative.empty() || binding.axes.empty()) << axis;
    }
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* message;  // what the log must say, after "broken.json: "
};

void PrintTo(const BrokenCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenBindingsTest : public BindingsTest, public testing::WithParamInterface<BrokenCase> {};

// Each text holds one problem and nothing valid beside it, so the result must equal the built-in
// set: a bad entry keeps its old binding, and a bad new button or section adds nothing.
TEST_P(BrokenBindingsTest, ProblemIsNamedWithTheFileAndTheBuiltInBindingsStay) {
    Log::Clear();
    const InputBindings read = InputBindings::Parse(GetParam().text, "broken.json", built_in_);
    EXPECT_TRUE(AnyLineContains(std::string("broken.json: ") + GetParam().message))
        << (Log::Lines().empty() ? "nothing logged" : Log::Lines().front().text);
    EXPECT_EQ(read, built_in_);
}

// The text before the lists is 21 characters long and opens two objects. The lists at columns 22
// to 147 are levels 3 to 128, so the one at column 148 is the first past the bound, as the
// expected message says. BrokenCase keeps only a pointer to this text, so it has to be an object
// that outlives the tests.
const std::string kNestedTooDeep =
    R"({"buttons": {"Fire": )" + std::string(20000, '[') + std::string(20000, ']') + "}}";

INSTANTIATE_TEST_SUITE_P(
    Problems, BrokenBindingsTest,
    testing::Values(
        BrokenCase{"NotJson", R"({"buttons": )", "is not valid JSON: "},
        BrokenCase{"NumberPastADoublesRange", R"({"axes": {"Mouse X": {"gravity": 1e999}}})",
                   "is not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        BrokenCase{
            "NestedPastTheBound", kNestedTooDeep.c_str(),
            "lists and objects nest more than 128 levels deep (line 1, column 148); using the built-in "
            "bindings"},
        BrokenCase{
            "NotAnObject", "[1]",
            "expects an object with \"buttons\" and \"axes\", got a list; using the built-in bindings"},
        BrokenCase{"UnknownSection", R"({"bindings": {}})", "unknown section \"bindings\"; ignored"},
        BrokenCase{"ButtonsNotAnObject", R"({"buttons": []})",
                   "\"buttons\" expects an object of button names, got a list; keeping the built-in buttons"},
        BrokenCase{"UnknownKey", R"({"buttons": {"Fire": ["Mose0"]}})",
                   "button \"Fire\": names an unknown key \"Mose0\"; keeping the built-in binding"},
        BrokenCase{"KeysNotAList", R"({"buttons": {"Fire": "Mouse0"}})",
                   "button \"Fire\": expects a list of key names, got a text; keeping the built-in binding"},
        BrokenCase{
            "NewButtonBroken", R"({"buttons": {"Dance": [7]}})",
            "button \"Dance\": expects a list of key names, one is a whole number; the button is left out"},
        BrokenCase{"AxisFieldTypo", R"({"axes": {"Mouse X": {"sensitivty": 1}}})",
                   "axis \"Mouse X\": \"sensitivty\" is no field of an axis"},
        BrokenCase{
            "NegativeGravity", R"({"axes": {"Horizontal": {"gravity": -1}}})",
            "axis \"Horizontal\": \"gravity\" expects a number of 0 or more, got -1; keeping the built-in "
            "binding"},
        BrokenCase{"UnknownDeviceAxis", R"({"axes": {"Mouse X": {"axes": ["MouseZ"]}}})",
                   "axis \"Mouse X\": \"axes\" names an unknown device axis \"MouseZ\""},
        BrokenCase{"BadScale", R"({"axes": {"Mouse X": {"axes": [{"axis": "MouseX", "scale": "big"}]}}})",
                   "axis \"Mouse X\": \"axes\" has a device axis with a bad \"scale\""}),
    [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

TEST_F(BindingsTest, GoodEntriesApplyBesideBadOnesAndUnnamedOnesKeepTheirBuiltInBinding) {
    // Fire is valid, Reload names an unknown key and Dance is a new button, so one parse shows
    // replacing, keeping and adding side by side.
    const InputBindings read = InputBindings::Parse(R"({
        "buttons": {"Fire": ["F"], "Reload": ["Nope"], "Dance": ["Space"]},
        "axes": {"Mouse X": {"axes": [{"axis": "MouseX", "scale": 0.5}]}}
    })",
                                                    "mixed.json", built_in_);
    EXPECT_EQ(read.buttons.at("Fire"), (std::vector<std::string>{"F"}));
    EXPECT_EQ(read.buttons.at("Reload"), built_in_.buttons.at("Reload"));
    EXPECT_EQ(read.buttons.at("Dance"), (std::vector<std::string>{"Space"}));
    // Giving an axis a source list replaces the built-in list rather than adding to it.
    EXPECT_EQ(read.axes.at("Mouse X").axes, (std::vector<AxisSource>{{"MouseX", 0.5f}}));
    EXPECT_EQ(read.axes.at("Horizontal"), built_in_.axes.at("Horizontal"));
}

TEST_F(BindingsTest, FileIsReadOverTheBuiltInBindingsAndAMissingOneLeavesThem) {
    Write(R"({"buttons": {"Zoom": ["Mouse2"]}})");
    const InputBindings read = InputBindings::Load(file_);
    EXPECT_EQ(read.buttons.at("Zoom"), (std::vector<std::string>{"Mouse2"}));
    EXPECT_EQ(read.buttons.at("Fire"), built_in_.buttons.at("Fire"));

    std::filesystem::remove(file_);
    // Clearing here leaves only what the failed Load logs.
    Log::Clear();
    EXPECT_EQ(InputBindings::Load(file_), built_in_);
    EXPECT_TRUE(Log::Contains(file_.string() + ": cannot be read; using the built-in bindings"));
}

}  // namespace
}  // namespace platform
