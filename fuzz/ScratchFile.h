// A file of this fuzzing process's own that each input is written to, for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

class ScratchFile {
public:
    // `name` is the file's name in the process's scratch folder ("input.png").
    explicit ScratchFile(const std::string& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's bytes with the input's; returns its path.
    const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size);
    // A folder beside the file that lives as long as it, for readers that look files up in a folder.
    static std::filesystem::path Folder();

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
