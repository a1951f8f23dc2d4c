// The output of each sniper command.
#include "app/Commands.h"

#include <array>
#include <charconv>
#include <iomanip>
#include <string>
#include <string_view>
#include <vector>

#include "data/EconomyManager.h"
#include "data/Progress.h"
#include "platform/store/PrefsStore.h"

namespace app {
namespace {

using SingleSceneTemplate::EconomyManager;

// The shortest text that reads back as the same float, with at least one decimal: 0.8, 1.0.
std::string FormatFloat(float value) {
    std::array<char, 32> text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    std::string formatted(text.data(), result.ptr);
    if (formatted.find_first_of(".en") == std::string::npos) {
        formatted += ".0";
    }
    return formatted;
}

// The indices whose flag is set, as "0, 2, 5", or "none".
std::string SetIndices(const std::vector<bool>& flags) {
    std::string list;
    for (std::size_t i = 0; i < flags.size(); ++i) {
        if (flags[i]) {
            list += (list.empty() ? "" : ", ") + std::to_string(i);
        }
    }
    return list.empty() ? "none" : list;
}

void PrintLevel(std::ostream& out, std::size_t level) {
    out << std::setw(11) << level + 1 << std::setw(7) << EconomyManager::_killCountArr[level] << std::setw(5)
        << EconomyManager::_xpArr[level] << std::setw(7) << EconomyManager::_coinsArr[level] << std::setw(7)
        << EconomyManager::_recommendedWeaponArr[level] << "  " << EconomyManager::_objectiveTxts[level]
        << '\n';
}

void PrintProgress(std::ostream& out, const Progress& progress) {
    const std::vector<bool> chapters(progress.chapterUnlocked.begin(), progress.chapterUnlocked.end());
    out << "Coins:          " << progress.coins << '\n'
        << "XP:             " << progress.xp << '\n'
        << "Kills:          " << progress.kills << '\n'
        << "Unlocked:       level " << progress.levelsUnlocked
        << " playable (0-based; every level up to it can be played)\n"
        << "Chapter flags:  " << SetIndices(chapters) << " (of chapters 0-" << Progress::kChapterCount - 1
        << ")\n"
        << "Rifles owned:   " << SetIndices(progress.riflesOwned) << " (of store indices 0-"
        << progress.riflesOwned.size() - 1 << ")\n"
        << "Rifle equipped: " << progress.equippedWeapon << " (weapon number " << progress.equippedWeapon + 1
        << ")\n"
        << "Effects volume: " << FormatFloat(progress.soundVolume) << '\n'
        << "Music volume:   " << FormatFloat(progress.musicVolume) << '\n'
        << "Quality:        " << FormatFloat(progress.quality) << '\n';
}

}  // namespace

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
    out_ << "Store file:     " << storeFile.string() << '\n';
    PrintProgress(out_, Progress::Read(*store));
    return kExitSuccess;
}

int Commands::ResetProgress(const std::filesystem::path& storeFile) {
    const std::unique_ptr<platform::PrefsStore> store = OpenStore(storeFile);
    if (!store) {
        return kExitFailure;
    }
    store->DeleteAll();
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

std::unique_ptr<platform::PrefsStore> Commands::OpenStore(const std::filesystem::path& storeFile) {
    std::unique_ptr<platform::PrefsStore> store = platform::PrefsStore::Open(storeFile);
    if (!store) {
        err_ << "sniper: cannot open the progress store " << storeFile.string() << " (see above)\n";
    }
    return store;
}

}  // namespace app
