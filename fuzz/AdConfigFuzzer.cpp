// The advertising configuration file.
#include <cstddef>
#include <cstdint>

#include "fuzz/ScratchFile.h"
#include "platform/ads/AdConfig.h"
#include "platform/core/Log.h"

// The static scratch file is made once and rewritten for each input; the log is cleared so
// messages do not pile up.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("ads.json");
    platform::Log::SetEcho(false);
    platform::AdConfig::Load(file.Write(data, size));
    platform::Log::Clear();
    return 0;
}
