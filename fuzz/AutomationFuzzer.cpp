// The automation command line: each line of the input is answered by the headless game, in order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/Automation.h"
#include "fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static app::Automation automation(fuzz::FuzzContent::Get().Engine());
    std::string_view lines(reinterpret_cast<const char*>(data), size);
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        automation.Answer(std::string(lines.substr(0, end)));
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
    fuzz::FuzzContent::Get().Reset();
    return 0;
}
