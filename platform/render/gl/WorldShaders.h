// Builds one of the world renderer's own shader programs, where a failure is our bug, not the player's.
#pragma once

#include <memory>
#include <string_view>

namespace platform {

class GlProgram;

// Never null: on a compile or link error it logs the driver's message under `name` and throws
// std::logic_error, since the sources are ours and fixed.
std::unique_ptr<GlProgram> BuildWorldProgram(std::string_view name, std::string_view vertexSource,
                                             std::string_view fragmentSource);

}  // namespace platform
