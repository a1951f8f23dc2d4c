// Animation clip files, from their text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/animation/ClipFile.h"
#include "platform/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetEcho(false);
    // The view covers exactly `size` bytes with no terminating zero, so the parser must stay
    // within its length.
    platform::ClipFile::Parse("Fuzz", std::string_view(reinterpret_cast<const char*>(data), size),
                              "fuzz input");
    platform::Log::Clear();
    return 0;
}
