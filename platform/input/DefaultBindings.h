// The built-in bindings text, generated at configure time from the content's bindings file.
#pragma once

namespace platform::detail {

extern const char* const kDefaultBindingsJson;

}  // namespace platform::detail
