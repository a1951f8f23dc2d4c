/*
 * Compiles and links a vertex and a fragment shader into one program and sets its uniforms by
 * name. Build runs Compile for each stage, links, and returns an object only on success; each
 * failing path deletes the GL objects made so far. Every Set goes through Location, which
 * remembers what the driver answered, and writes to the program by id, so Use need not come first.
 */
#include "platform/render/gl/GlProgram.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null and is 0 without a log; the one-byte minimum keeps the
    // buffer a valid empty string.
    std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return std::string(log.data());
}

// A compiled shader stage, or 0 with the log in `error`.
GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The explicit length lets the source be a view without a closing null.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error =
            (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view vertexSource, std::string_view fragmentSource,
                                            std::string& error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) {
        return nullptr;
    }
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        // The vertex shader is not attached to a program yet, so nothing else would free it.
        glDeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program that holds them goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

void GlProgram::ReleaseCompiler() {
    glReleaseShaderCompiler();
    // The game keeps freed memory at the heap's top for the driver's next frame, so what the compiler let go
    // is handed back here, once.
    malloc_trim(0);
}

GlProgram::~GlProgram() {
    glDeleteProgram(id_);
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

// The map's transparent comparison finds a known name without building a string. On a miss the
// name is copied, because GL wants a closing null. An answer of -1 for an unknown uniform is kept
// too, so the driver is asked once per name.
int GlProgram::Location(std::string_view name) {
    auto found = locations_.find(name);
    if (found == locations_.end()) {
        found =
            locations_.emplace(std::string(name), glGetUniformLocation(id_, std::string(name).c_str())).first;
    }
    return found->second;
}

void GlProgram::Set(std::string_view name, int value) {
    glProgramUniform1i(id_, Location(name), value);
}
void GlProgram::Set(std::string_view name, float value) {
    glProgramUniform1f(id_, Location(name), value);
}
void GlProgram::Set(std::string_view name, const Vec2& value) {
    glProgramUniform2fv(id_, Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec3& value) {
    glProgramUniform3fv(id_, Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vec4& value) {
    glProgramUniform4fv(id_, Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Mat4& value) {
    // glm stores matrices by column as GL expects, so no transpose.
    glProgramUniformMatrix4fv(id_, Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace platform
