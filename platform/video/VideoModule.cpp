#include "platform/video/VideoModule.h"

#include <dlfcn.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {
namespace {

// Some of the libraries FFmpeg pulls in allocate as they load and keep it in globals that go when the module
// is unloaded; the leak checker would then report their blocks as lost, with no name to tell them from ours.
void* OpenUnchecked(const std::filesystem::path& file) {
#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler loading;
#endif
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

}  // namespace

const std::filesystem::path& VideoModule::BuiltFile() {
    static const std::filesystem::path file = SNIPER_VIDEO_MODULE;
    return file;
}

std::unique_ptr<VideoModule> VideoModule::Load(const std::filesystem::path& file, std::string& error) {
    // Local: the module's FFmpeg symbols stay out of the game's way, and all of it goes at dlclose.
    void* handle = OpenUnchecked(file);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : file.string() + " cannot be loaded";
        return nullptr;
    }
    auto open = reinterpret_cast<VideoModuleEntry>(dlsym(handle, kVideoModuleEntryName));
    if (open == nullptr) {
        error = file.string() + " has no " + kVideoModuleEntryName + ": it is not the video module";
        dlclose(handle);
        return nullptr;
    }
    return std::unique_ptr<VideoModule>(new VideoModule(handle, open));
}

VideoModule::~VideoModule() {
    dlclose(handle_);
}

std::unique_ptr<VideoDecoder> VideoModule::Open(const std::filesystem::path& file, std::string& error) const {
    return std::unique_ptr<VideoDecoder>(open_(file.c_str(), &error));
}

}  // namespace platform
