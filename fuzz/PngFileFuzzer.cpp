// PNG picture files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/ScratchFile.h"
#include "platform/render/gl/PngFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One file serves every input of the process, and each write replaces the bytes of the one
    // before.
    static fuzz::ScratchFile file("input.png");
    std::string error;
    platform::PngFile::Read(file.Write(data, size), error);
    return 0;
}
