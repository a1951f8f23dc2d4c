#include "fuzz/FuzzContent.h"

#include <fstream>

#include "fuzz/ScratchFile.h"
#include "platform/core/ContentPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fuzz {

FuzzContent& FuzzContent::Get() {
    static FuzzContent content;
    return content;
}

FuzzContent::FuzzContent() : root_(ScratchFile::Folder() / "content") {
    platform::Log::SetEcho(false);
    Mirror(SNIPER_CONTENT_DIR, root_);
    // An empty scene to start on, so that the game's own first scene does not run for every input.
    std::ofstream(root_ / "scenes" / "FuzzStart.json") << R"({"objects": []})";
    platform::ContentPath::SetRoot(root_);
    app::GameOptions options;
    options.data_dir = ScratchFile::Folder() / "data";
    options.first_scene = "FuzzStart";
    host_ = std::make_unique<app::GameHost>(options);
}

// Folders are made, files linked: the fuzzer's own files can then sit beside the game's.
void FuzzContent::Mirror(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::filesystem::create_directories(to);
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::filesystem::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            Mirror(entry.path(), target);
        } else if (!std::filesystem::exists(target)) {
            std::filesystem::create_symlink(entry.path(), target);
        }
    }
}

void FuzzContent::Write(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) const {
    std::ofstream(root_ / file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void FuzzContent::LoadAndRun(const char* name) {
    Engine().GetScenes().Load(name);
    Engine().StepFrames(2);
    Reset();
}

void FuzzContent::Reset() {
    Engine().GetScenes().Load("FuzzStart");
    Engine().StepFrames(1);
    platform::Log::Clear();
}

}  // namespace fuzz
