// The output of each sniper command.
#include "app/Commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/EconomyManager.h"
#include "data/Progress.h"
#include "platform/core/ContentPath.h"
#include "platform/store/PrefsStore.h"

namespace app {
namespace {

using SingleSceneTemplate::EconomyManager;

// The shortest text that reads back as the same float, with at least one decimal: 0.8, 1.0.
std::string FormatFloat(float value) {
    // The shortest form of a float needs far fewer than 32 characters, even with a sign and an
    // exponent, so the conversion cannot run out of room and its error code is not consulted.
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    std::string formatted(text.data(), result.ptr);
    // The three characters pick out text that must stay as it is: a decimal point (0.8), an
    // exponent (1e+20), and the n in inf and nan. Only plain whole numbers are left, so 1 becomes
    // 1.0.
    if (formatted.find_first_of(".en") == std::string::npos) {
        formatted += ".0";
    }
    return formatted;
}

// The numbers, counted from 1, of the entries whose flag is set, as "1, 3, 6".
std::string SetNumbers(const std::vector<bool>& flags) {
    std::string list;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            list += (list.empty() ? "" : ", ") + std::to_string(i + 1);
        }
    }
    return list;
}

// The rifles' display names by store index, as the store screen shows them (its info panels' names);
// "rifle N" for one the content does not name.
std::vector<std::string> RifleNames(std::size_t count) {
    std::vector<std::string> names;
    // The fallback names go in first, so an early return or an entry without a name below still
    // leaves exactly count names.
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back("rifle " + std::to_string(i + 1));
    }
    std::ifstream file(platform::ContentPath::Resolve("templates/StoreScreen.json"));
    // With exceptions turned off, a missing file or malformed JSON gives a discarded value instead
    // of a throw, and the fallback names are returned.
    const nlohmann::json screen = nlohmann::json::parse(file, nullptr, false);
    if (screen.is_discarded() || !screen.is_object()) {
        return names;
    }
    for (const nlohmann::json& part : screen.value("children", nlohmann::json::array())) {
        if (!part.is_object() || part.value("name", "") != "Infos") {
            continue;
        }
        // The second bound also covers a part without children: its size is then 0, so the body,
        // which indexes the key directly, is not entered.
        for (std::size_t i = 0; i < count && i < part.value("children", nlohmann::json::array()).size();
             ++i) {
            const nlohmann::json name = part["children"][i].value("children", nlohmann::json::array());
            for (const nlohmann::json& child : name) {
                if (child.is_object() && child.value("name", "") == "Name") {
                    // The current name is passed as the default, so a child without this text path
                    // keeps the fallback.
                    names[i] = child.value("/components/Text/text"_json_pointer, names[i]);
                }
            }
        }
    }
    return names;
}

// The owned rifles by name, the equipped one marked (also when the store says it is not owned).
std::string RifleList(const Progress& progress) {
    const std::vector<std::string> names = RifleNames(progress.riflesOwned.size());
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // equippedWeapon counts from 0, like the store index. A value outside the list matches no
        // rifle, and then none is marked.
        const bool equipped = static_cast<int>(i) == progress.equippedWeapon;
        if (progress.riflesOwned[i] || equipped) {
            // With only the first of two rifles owned and equippedWeapon at 1, fallback names give
            // "rifle 1, rifle 2 (equipped, not owned)".
            list += (list.empty() ? "" : ", ") + names[i] +
                    (equipped ? (progress.riflesOwned[i] ? " (equipped)" : " (equipped, not owned)") : "");
        }
    }
    return list;
}

// Takes the level counted from 0, which indexes the tables directly, and prints it plus one. The
// widths 11, 7, 5, 7 and 7 match the header in ListLevels, so change both together.
void PrintLevel(std::ostream& out, std::size_t level) {
    out << std::setw(11) << level + 1 << std::setw(7) << EconomyManager::_killCountArr[level] << std::setw(5)
        << EconomyManager::_xpArr[level] << std::setw(7) << EconomyManager::_coinsArr[level] << std::setw(7)
        << EconomyManager::_recommendedWeaponArr[level] << "  " << EconomyManager::_objectiveTxts[level]
        << '\n';
}

void PrintProgress(std::ostream& out, const Progress& progress) {
    // A copy, so that opening the first chapter for display leaves the progress that was read
    // unchanged.
    std::vector<bool> chapters(progress.chapterUnlocked.begin(), progress.chapterUnlocked.end());
    chapters.front() = true;  // the first chapter is open from the start: no stamp is ever played for it
    // The stored count leaves out the first level: 0 shows as 1 playable. The cap keeps a finished
    // game from showing one level more than exist.
    const int playable = std::min(progress.levelsUnlocked + 1, Progress::kLevelCount);
    out << "Coins:           " << progress.coins << '\n'
        << "XP:              " << progress.xp << '\n'
        << "Kills:           " << progress.kills << '\n'
        << "Levels unlocked: " << playable << " of " << Progress::kLevelCount << '\n'
        << "Chapters opened: " << SetNumbers(chapters) << " (of " << Progress::kChapterCount << ")\n"
        << "Rifles owned:    " << RifleList(progress) << '\n'
        << "Effects volume:  " << FormatFloat(progress.soundVolume) << '\n'
        << "Music volume:    " << FormatFloat(progress.musicVolume) << '\n'
        << "Quality:         " << FormatFloat(progress.quality) << '\n';
}

}  // namespace

// Both streams are kept by reference and must outlive this object.
Commands::Commands(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

int Commands::ListLevels() {
    out_ << "Level(1-30)  Kills   XP  Coins  Rifle  Objective\n";
    for (std::size_t level = 0; level < EconomyManager::kLevelCount; ++level) {
        PrintLevel(out_, level);
    }
    return kExitSuccess;
}

int Commands::ShowProgress(const std::filesystem::path& storeFile) {
    const std::unique_ptr<platform::PrefsStore> store = OpenStore(storeFile);
    if (!store) {
        return kExitFailure;
    }
    out_ << "Store file:      " << storeFile.string() << '\n';
    PrintProgress(out_, Progress::Read(*store));
    return kExitSuccess;
}

int Commands::ResetProgress(const std::filesystem::path& storeFile) {
    const std::unique_ptr<platform::PrefsStore> store = OpenStore(storeFile);
    if (!store) {
        return kExitFailure;
    }
    store->DeleteAll();
    // Success is reported only once the flush has succeeded; otherwise the user would be told that
    // progress is gone while the file might still hold it.
    if (!store->Flush()) {
        err_ << "sniper: the progress in " << storeFile.string() << " could not be erased (see above)\n";
        return kExitFailure;
    }
    out_ << "Erased all stored progress in " << storeFile.string() << '\n';
    return kExitSuccess;
}

int Commands::ShowVersion() {
    out_ << "sniper " << SNIPER_VERSION << '\n';
    return kExitSuccess;
}

// Reports a failed open itself and returns null, so callers only have to return the failure
// status. The caller owns the store, which is released when its command returns.
std::unique_ptr<platform::PrefsStore> Commands::OpenStore(const std::filesystem::path& storeFile) {
    std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(storeFile);
    if (!store) {
        err_ << "sniper: cannot open the progress store " << storeFile.string() << " (see above)\n";
    }
    return store;
}

}  // namespace app
