/*
 * Keeps one file in a temporary folder named after the process id, so that fuzzers running side by
 * side do not overwrite each other's input.
 */
#include "fuzz/ScratchFile.h"

#include <unistd.h>  // Required for: getpid, a scratch folder per fuzzing process

#include <fstream>

namespace fuzz {

ScratchFile::ScratchFile(const std::string& name) : path_(Folder() / name) {
    std::filesystem::create_directories(path_.parent_path());
}

ScratchFile::~ScratchFile() {
    // The overload taking an error code does not throw when removal fails, as a destructor must
    // not.
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

const std::filesystem::path& ScratchFile::Write(const std::uint8_t* data, std::size_t size) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a reader gets the path.
    std::ofstream(path_, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path_;
}

std::filesystem::path ScratchFile::Folder() {
    return std::filesystem::temp_directory_path() / ("sniper_fuzz_" + std::to_string(getpid()));
}

}  // namespace fuzz
