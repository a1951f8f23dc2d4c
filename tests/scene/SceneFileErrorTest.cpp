// Broken scene files: each fails the load whole with file, JSON pointer and reason, and the scene stays.
#include <gtest/gtest.h>
#include <unistd.h>  // Required for: getpid, a content folder of this test process's own

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>

#include "tests/scene/SceneFileFixture.h"

namespace platform {
namespace {

// Runs one parameterized test over a table of scene files that must not load. For each row the
// fixture writes the row's files into a temporary content folder, points ContentPath at it and
// puts an object named "Kept" in the current scene. The test then loads "Bad", steps one frame and
// checks the current scene, the recorded failure and the log. Rows spell the folder as a
// placeholder, which Expected() swaps for the real path before comparing. The folder is deleted
// after each row, so rows do not see each other's files.
struct BrokenCase {
    // Becomes the last part of the gtest test name, so it must be unique in the table and use only
    // letters, digits and underscores.
    const char* name;
    // Each row needs scenes/Bad.json, since the test loads "Bad"; rows about template files add
    // theirs under templates/.
    std::map<std::string, std::string> files;  // by path in the content folder
    // Matched with find(), so it can stop before the end of the message: "a scene file expects {"
    // leaves the rest open.
    std::string expected;                      // a part of the logged error
};

// gtest finds this overload through the argument's namespace and prints the row's name; without
// it, a struct with no stream operator is dumped as bytes.
void PrintTo(const BrokenCase& broken, std::ostream* out) {
    *out << broken.name;
}

// Where the test's content folder stands in the expected messages: they name the file as it was read.
constexpr std::string_view kContent = "<content>";
// A std::string, so that kBad + "..." concatenates below, and defined above kCases because these
// globals are initialized in order of definition. Its folder part has to match kContent exactly,
// or Expected() would leave it in place.
const std::string kBad = "<content>/scenes/Bad.json: ";

// Puts the given members after the name of a single root object, so object errors start at
// /objects/0. The text must hold at least one member: "layer": 40 gives {"objects": [{"name": "A",
// "layer": 40}]}, while an empty text would leave a trailing comma and turn the row into a syntax
// error.
std::string Scene(const std::string& objects) {
    return R"({"objects": [{"name": "A", )" + objects + "}]}";
}

// Positions in parse errors count from 1: in "Syntax" the third line has four spaces and then
// {"name": "A", up to column 17, so the unexpected } is at column 18. List indexes in pointers
// count from 0: "ChildWithoutName" fails on its second child, hence /children/1. An error inside a
// template is followed by its chain of uses, innermost first: in "TemplateCycle" X uses A and A
// uses B, so the use at /templates/A is listed before the one at /objects/0.
const BrokenCase kCases[] = {
    {"Syntax",
     {{"scenes/Bad.json", "{\n  \"objects\": [\n    {\"name\": \"A\",}\n  ]\n}"}},
     kBad + "parse error at line 3, column 18: syntax error while parsing object key"},
    {"Empty", {{"scenes/Bad.json", ""}}, kBad + "parse error at line 1, column 1"},
    {"NotAnObject", {{"scenes/Bad.json", "[]"}}, kBad + "a scene file expects {"},
    {"UnknownTopKey", {{"scenes/Bad.json", R"({"object": []})"}}, kBad + "/object: unknown key 'object'"},
    {"ObjectsNotAList",
     {{"scenes/Bad.json", R"({"objects": {}})"}},
     kBad + "/objects: expects a list of objects"},
    {"MissingName",
     {{"scenes/Bad.json", R"({"objects": [{"tag": "x"}]})"}},
     kBad + "/objects/0: an object needs a \"name\""},
    {"NameNotText",
     {{"scenes/Bad.json", R"({"objects": [{"name": 3}]})"}},
     kBad + "/objects/0/name: expects a text, got a whole number"},
    {"ChildWithoutName",
     {{"scenes/Bad.json", Scene(R"("children": [{"name": "B"}, {"layer": 1}])")}},
     kBad + "/objects/0/children/1: an object needs a \"name\""},
    {"UnknownObjectKey",
     {{"scenes/Bad.json", Scene(R"("postion": [0, 0, 0])")}},
     kBad + "/objects/0/postion: unknown key 'postion'"},
    {"ChildrenNotAList",
     {{"scenes/Bad.json", Scene(R"("children": {})")}},
     kBad + "/objects/0/children: expects a list of objects, got an object"},
    {"ComponentsNotAnObject",
     {{"scenes/Bad.json", Scene(R"("components": [])")}},
     kBad + "/objects/0/components: expects an object of components"},
    {"BadPosition",
     {{"scenes/Bad.json", Scene(R"("position": [1, 2])")}},
     kBad + "/objects/0/position: expects a list of 3 numbers, got a list"},
    {"BadRotation",
     {{"scenes/Bad.json", Scene(R"("rotation": [0, "90", 0])")}},
     kBad + "/objects/0/rotation: expects a list of 3 numbers, element 1 is a text"},
    {"BadScale",
     {{"scenes/Bad.json", Scene(R"("scale": 2)")}},
     kBad + "/objects/0/scale: expects a list of 3 numbers, got a whole number"},
    {"LayerOutOfRange",
     {{"scenes/Bad.json", Scene(R"("layer": 40)")}},
     kBad + "/objects/0/layer: expects a whole number from 0 to 31, got 40"},
    {"TagNotText", {{"scenes/Bad.json", Scene(R"("tag": 5)")}}, kBad + "/objects/0/tag: expects a text"},
    {"ActiveNotBool",
     {{"scenes/Bad.json", Scene(R"("active": "yes")")}},
     kBad + "/objects/0/active: expects true or false, got a text"},
    {"UnknownTemplate",
     {{"scenes/Bad.json", Scene(R"("template": "Nope")")}},
     kBad + "/objects/0/template: unknown template 'Nope': the file has none of that name and there is no "
            "<content>/templates/Nope.json"},
    {"TemplateCycle",
     {{"scenes/Bad.json",
       R"({"templates": {"A": {"template": "B"}, "B": {"template": "A"}}, "objects": [{"name": "X", "template": "A"}]})"}},
     kBad + "/templates/B/template: template cycle: A -> B -> A [template 'B', used at "
            "<content>/scenes/Bad.json: "
            "/templates/A; template 'A', used at <content>/scenes/Bad.json: /objects/0]"},
    {"UnknownComponentType",
     {{"scenes/Bad.json", Scene(R"("components": {"Nope#2": {}})")}},
     kBad + "/objects/0/components/Nope#2: unknown component type 'Nope'"},
    {"CodeOnlyComponent",
     {{"scenes/Bad.json", Scene(R"("components": {"CodeOnly": {}})")}},
     kBad + "/objects/0/components/CodeOnly: component type 'CodeOnly' is added by code only"},
    {"UnknownField",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"nope": 1}})")}},
     kBad + "/objects/0/components/Gadget/nope: unknown field 'nope' of Gadget"},
    {"WrongValueType",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"count": "x"}})")}},
     kBad + "/objects/0/components/Gadget/count: expects a whole number, got a text"},
    {"WrongElementType",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"counts": [1, "x"]}})")}},
     kBad + "/objects/0/components/Gadget/counts/1: expects a whole number, got a text"},
    {"UnresolvedObject",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"target": "A/Nowhere"}})")}},
     kBad + "/objects/0/components/Gadget/target: no object at 'A/Nowhere'"},
    {"UnresolvedRelative",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"target": "../../X"}})")}},
     kBad + "/objects/0/components/Gadget/target: no object at '../../X'"},
    {"UnresolvedComponent",
     {{"scenes/Bad.json", Scene(R"("components": {"Gadget": {"receiver": "A"}})")}},
     kBad + "/objects/0/components/Gadget/receiver: no Receiver at 'A'"},
    {"UnknownOperation",
     {{"scenes/Bad.json", Scene(R"("components": {"Receiver": {}, "Gadget": {"onClick": [
            {"target": "A", "component": "Receiver", "operation": "Ping"},
            {"target": "A", "component": "Receiver", "operation": "Foo"}]}})")}},
     kBad + "/objects/0/components/Gadget/onClick/1: unknown operation 'Foo' of Receiver"},
    {"WrongListenerArgument",
     {{"scenes/Bad.json", Scene(R"("components": {"Receiver": {}, "Gadget": {"onClick": [
            {"target": "A", "component": "Receiver", "operation": "TakeInt", "argument": "seven"}]}})")}},
     kBad + "/objects/0/components/Gadget/onClick/0: operation 'TakeInt' expects int, got text"},
    {"MalformedListenerArgument",
     {{"scenes/Bad.json", Scene(R"("components": {"Receiver": {}, "Gadget": {"onClick": [
            {"target": "A", "component": "Receiver", "operation": "TakeInt", "argument": [7]}]}})")}},
     kBad + "/objects/0/components/Gadget/onClick/0: \"argument\" must be"},
    {"ErrorInsideATemplateFile",
     {{"scenes/Bad.json", Scene(R"("template": "Broken")")},
      {"templates/Broken.json", R"({"components": {"Gadget": {"count": "x"}}})"}},
     "<content>/templates/Broken.json: /components/Gadget/count: expects a whole number, got a text "
     "[template "
     "'Broken', used at <content>/scenes/Bad.json: /objects/0]"},
    {"SyntaxErrorInATemplateFile",
     {{"scenes/Bad.json", Scene(R"("template": "Broken")")}, {"templates/Broken.json", "{"}},
     "<content>/templates/Broken.json: parse error at line 1, column 2"},
    {"TemplateFieldNamesUnknownTemplate",
     {{"scenes/Bad.json", Scene(R"("components": {"Spawner": {"prefab": "Nope"}})")}},
     kBad + "/objects/0/components/Spawner/prefab: unknown template 'Nope'"},
    {"TemplateFieldNamesBrokenTemplate",
     {{"scenes/Bad.json", Scene(R"("components": {"Spawner": {"others": ["Fine", "Broken"]}})")},
      {"templates/Fine.json", "{}"},
      {"templates/Broken.json", R"({"children": [{"name": "B", "components": {"Nope": {}}}]})"}},
     "<content>/templates/Broken.json: /children/0/components/Nope: unknown component type 'Nope' [template "
     "'Broken', used at <content>/scenes/Bad.json: /objects/0/components/Spawner/others/1]"},
};

class SceneFileErrorTest : public SceneFileFixture, public testing::WithParamInterface<BrokenCase> {
protected:
    // The process id keeps test processes that run side by side out of each other's folders.
    // Within one process the path is the same for each row, which is why the destructor has to
    // clear it.
    SceneFileErrorTest()
        : content_(std::filesystem::temp_directory_path() / ("scene_errors_" + std::to_string(getpid()))) {
        for (const auto& [path, text] : GetParam().files) {
            // An ofstream does not create folders, so scenes/ or templates/ has to exist first;
            // one that is already there is not an error.
            std::filesystem::create_directories((content_ / path).parent_path());
            // The temporary stream closes at the end of this statement, so the text is written out
            // before the load reads it.
            std::ofstream(content_ / path) << text;
        }
        // Runs after the base constructor, which has set the root to the shared fixtures, and so
        // replaces that root.
        ContentPath::SetRoot(content_);
        // A marker: finding it after the failed load shows that the old scene kept its content,
        // which a check of the scene's name alone would not.
        scene().CreateObject("Kept");
    }
    // Runs before the base destructor, so the folder is already gone when the current scene is
    // unloaded.
    ~SceneFileErrorTest() override { std::filesystem::remove_all(content_); }

    // The expected message with the content folder's real path.
    std::string Expected() const {
        std::string expected = GetParam().expected;
        // Template errors name the folder more than once, three times in "TemplateCycle", so one
        // replacement is not enough. The search restarts from the front, which ends only because
        // the real path does not itself contain the placeholder.
        for (std::size_t at = expected.find(kContent); at != std::string::npos;
             at = expected.find(kContent)) {
            // generic_string() gives forward slashes, matching the rest of the expected path.
            expected.replace(at, kContent.size(), content_.generic_string());
        }
        return expected;
    }

    std::filesystem::path content_;
};

TEST_P(SceneFileErrorTest, FailsWholeWithFilePointerAndReasonAndKeepsTheScene) {
    // Load() is expected to accept the name although the file is broken; the outcome is checked
    // after the frame step.
    ASSERT_TRUE(engine_.GetScenes().Load("Bad"));
    engine_.StepFrames(1);
    EXPECT_EQ(engine_.GetScenes().CurrentName(), "Empty");
    EXPECT_NE(scene().FindByPath("Kept"), nullptr);
    const std::optional<SceneLoadFailure>& failure = engine_.GetScenes().LastFailure();
    // Ends the test when no failure was recorded, since the lines below dereference the optional.
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->scene, "Bad");
    EXPECT_NE(failure->reason.find(Expected()), std::string::npos)
        << "expected a reason containing:\n  " << Expected() << "\ngot:\n  " << failure->reason;
    // Built from the actual reason, not the expected part of it, so the log has to carry the full
    // reason between the two scene names.
    EXPECT_TRUE(Log::Contains("cannot load scene 'Bad': " + failure->reason + "; staying in 'Empty'"));
}

// The last argument names each test after its row instead of its index, so inserting a row does
// not rename the others.
INSTANTIATE_TEST_SUITE_P(Cases, SceneFileErrorTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrokenCase>& param) { return param.param.name; });

}  // namespace
}  // namespace platform
