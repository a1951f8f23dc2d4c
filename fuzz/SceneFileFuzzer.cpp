// Scene files: read, built and run for two frames, whatever the bytes.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
    content.Write("scenes/Fuzz.json", data, size);
    content.LoadAndRun("Fuzz");
    return 0;
}
