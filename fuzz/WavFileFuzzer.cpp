// WAV sound files, from their bytes.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetEcho(false);
    // The span passes the bytes without copying them; an empty input gives an empty span.
    platform::WavFile::Parse("fuzz", std::span<const std::uint8_t>(data, size));
    platform::Log::Clear();
    return 0;
}
