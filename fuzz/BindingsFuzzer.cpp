// The input bindings file, from its text, over the built-in bindings.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/input/BindingsReader.h"
#include "platform/input/InputBindings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetEcho(false);
    platform::InputBindings bindings = platform::InputBindings::BuiltIn();
    platform::BindingsReader("fuzz input", bindings)
        .Read(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::Log::Clear();
    return 0;
}
