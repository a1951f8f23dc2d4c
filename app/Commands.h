// The commands of the sniper executable, each writing its report and returning the process exit status.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

namespace platform {
class PrefsStore;
}

namespace app {

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFailure = 1,  // the command could not do its work (the store could not be opened or written)
    kExitUsage = 2,    // the command line was refused; nothing was done
};

class Commands {
public:
    Commands(std::ostream& out, std::ostream& err);

    // The thirty levels as a table, one row per level, numbered from 1 as the player reads them.
    int ListLevels();
    // The stored progress in `storeFile` as readable lines; reads only.
    int ShowProgress(const std::filesystem::path& storeFile);
    // Erases every stored key in `storeFile`.
    int ResetProgress(const std::filesystem::path& storeFile);
    int ShowVersion();

private:
    std::unique_ptr<platform::PrefsStore> OpenStore(const std::filesystem::path& storeFile);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace app
