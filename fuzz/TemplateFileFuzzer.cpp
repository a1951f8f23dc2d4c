// Template files: merged into a scene's object, used by a template of the scene's own and as a child, then
// built and run for two frames.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzContent.h"

namespace {

constexpr std::uint8_t kUser[] = R"({
  "templates": {"Local": {"template": "Fuzz", "tag": "Local"}},
  "objects": [
    {"name": "Copy", "template": "Fuzz"},
    {"name": "Parent", "children": [{"name": "Child", "template": "Local", "position": [1, 2, 3]}]}
  ]
})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzContent& content = fuzz::FuzzContent::Get();
    content.Write("templates/Fuzz.json", data, size);
    content.Write("scenes/FuzzTemplateUser.json", kUser, sizeof kUser - 1);
    content.LoadAndRun("FuzzTemplateUser");
    return 0;
}
