// Materials of the content folder by name, their stand-ins when a file is missing or broken, and the JSON
// form.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLibrary.h"
#include "tests/support/CleanProcessState.h"

namespace platform {
namespace {

class MaterialLibraryTest : public testing_support::CleanProcessTest {
protected:
    // The content root is set before any Load, so that names resolve to the fixture files.
    MaterialLibraryTest() {
        Log::SetEcho(false);
        ContentPath::SetRoot(SNIPER_RENDER_FIXTURES);
    }

    // Level and text must match on the same line, so the right words logged at the wrong level do
    // not count.
    static bool Logged(LogLevel level, const std::string& part) {
        for (const LogLine& line : Log::Lines()) {
            if (line.level == level && line.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(MaterialLibraryTest, AFileIsReadOnceAndSharedByEveryoneNamingIt) {
    const auto metal = MaterialLibrary::Load("WeaponMetal");
    EXPECT_EQ(MaterialLibrary::Load("WeaponMetal"), metal);
    EXPECT_EQ(metal->GetName(), "WeaponMetal");
    EXPECT_EQ(metal->GetShader(), "Standard");
    EXPECT_EQ(metal->GetMainTexture(), "rifle_metal");
    EXPECT_EQ(metal->GetColor("_Color"), Vec4(0.8f, 0.8f, 0.8f, 1.0f));

    const auto flash = MaterialLibrary::Load("MuzzleFlash");
    EXPECT_EQ(flash->GetColor("_TintColor"), Vec4(1, 1, 1, 0));
    EXPECT_EQ(flash->GetColor("_Color"), Vec4(1.0f)) << "unlisted colours keep a new material's";

    MaterialLibrary::Clear();
    EXPECT_NE(MaterialLibrary::Load("WeaponMetal"), metal) << "read afresh after Clear";
}

TEST_F(MaterialLibraryTest, MissingAndBrokenMaterialsGetAWhiteStandInReportedOnce) {
    // A file that is absent is only a warning; one that is present but unusable, or a name that
    // points out of the folder, is an error.
    const struct {
        const char* name;
        LogLevel level;
        const char* message;
    } cases[] = {
        {"Chrome", LogLevel::Warning, "no material \"Chrome\""},
        {"Broken", LogLevel::Error, "Broken.json: not valid JSON; a plain white material stands in"},
        {"BadColour", LogLevel::Error,
         "BadColour.json: \"colors\"/\"_TintColor\" expects a list of 4 numbers"},
        {"../WeaponMetal", LogLevel::Error, "\"../WeaponMetal\" is not a material name"},
    };
    for (const auto& c : cases) {
        Log::Clear();
        const auto standIn = MaterialLibrary::Load(c.name);
        EXPECT_EQ(MaterialLibrary::Load(c.name), standIn) << c.name;
        EXPECT_EQ(standIn->GetName(), c.name);
        EXPECT_EQ(standIn->GetColor("_Color"), Vec4(1.0f)) << c.name;
        EXPECT_EQ(Log::Lines().size(), 1u) << c.name;
        EXPECT_TRUE(Logged(c.level, c.message)) << c.name;
    }
}

TEST_F(MaterialLibraryTest, TheJsonFormRefusesWhatIsNoMaterialAndReadsBackWhatItWrote) {
    // Each text is valid JSON, so parse succeeds and the refusal comes from FromJson itself.
    const struct {
        const char* json;
        const char* error;
    } refused[] = {
        {R"("Metal")", "expects a material {"},
        {R"({"colour": {}})", "unknown material key \"colour\""},
        {R"({"shader": 3})", "\"shader\" expects a text, got a whole number"},
        {R"({"colors": [1, 1, 1, 1]})", "\"colors\" expects {\"_Color\": [r, g, b, a], ...}, got a list"},
        {R"({"colors": {"_Color": "white"}})", "\"colors\"/\"_Color\" expects a list of 4 numbers"},
    };
    for (const auto& c : refused) {
        std::string error;
        EXPECT_EQ(MaterialLibrary::FromJson(nlohmann::json::parse(c.json), "Inline", error), nullptr)
            << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }

    std::string error;
    const auto smoke = MaterialLibrary::FromJson(
        nlohmann::json::parse(R"({"name": "Smoke", "colors": {"_TintColor": [0.5, 0.5, 0.5, 0.25]}})"),
        "Inline", error);
    ASSERT_NE(smoke, nullptr) << error;
    EXPECT_EQ(smoke->GetName(), "Smoke") << "its own name wins over the one given";
    const auto copy = MaterialLibrary::FromJson(MaterialLibrary::ToJson(*smoke), "Other", error);
    ASSERT_NE(copy, nullptr) << error;
    // Comparing the two JSON forms covers everything ToJson writes, without a list of fields to
    // keep up here.
    EXPECT_EQ(MaterialLibrary::ToJson(*copy), MaterialLibrary::ToJson(*smoke));
}

}  // namespace
}  // namespace platform
