// Reads sound files in the WAV format (16-bit integer or 32-bit float PCM, mono or stereo) into clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace platform {

class AudioClip;

class WavFile {
public:
    // The clip in `file`, named after the file's stem; null, with the reason logged naming the file, when
    // the file cannot be read or is not a WAV of a supported kind.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
    // The same from bytes in memory; `name` names the clip and the log lines. A data chunk cut short keeps
    // the whole frames it holds, with a warning.
    static std::shared_ptr<const AudioClip> Parse(std::string name, std::span<const std::uint8_t> bytes);
};

}  // namespace platform
