/*
 * Wraps GlProgram::Build, turning its null result and error text into an exception, so callers own
 * the returned program without a null check.
 */
#include "platform/render/gl/WorldShaders.h"

#include <stdexcept>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/gl/GlProgram.h"

namespace platform {

std::unique_ptr<GlProgram> BuildWorldProgram(std::string_view name, std::string_view vertexSource,
                                             std::string_view fragmentSource) {
    std::string error;
    std::unique_ptr<GlProgram> program = GlProgram::Build(vertexSource, fragmentSource, error);
    if (program == nullptr) {
        const std::string message =
            "world renderer: the " + std::string(name) + " shader does not build: " + error;
        // Logged before the throw, so the message is kept even if a caller drops the exception.
        Log::Error(message);
        throw std::logic_error(message);
    }
    return program;
}

}  // namespace platform
