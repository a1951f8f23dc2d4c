/*
 * Builds bindings by reading JSON text over a starting set: the built-in text over an empty set, a
 * file's text over the built-in result.
 */
#include "platform/input/InputBindings.h"

#include <fstream>
#include <sstream>

#include "platform/core/ContentPath.h"
#include "platform/core/Log.h"
#include "platform/input/BindingsReader.h"
#include "platform/input/DefaultBindings.h"

namespace platform {

InputBindings InputBindings::BuiltIn() {
    return Parse(detail::kDefaultBindingsJson, "built-in input bindings", {});
}

InputBindings InputBindings::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning(file.string() + ": cannot be read; using the built-in bindings");
        return BuiltIn();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string(), BuiltIn());
}

InputBindings InputBindings::LoadContent() {
    return Load(ContentPath::Resolve(kContentFile));
}

InputBindings InputBindings::Parse(std::string_view text, std::string_view source, InputBindings base) {
    // The reader writes through a reference into base, which is this function's own by-value copy,
    // so entries it does not touch come back as they were passed in.
    BindingsReader(source, base).Read(text);
    return base;
}

}  // namespace platform
