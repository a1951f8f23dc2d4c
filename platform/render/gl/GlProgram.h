// A linked OpenGL shader program with its uniforms looked up by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Math.h"

namespace platform {

// Needs a current GL context for its whole life. A program whose sources do not compile or link is a
// programming error of ours, not of the player's content: Build answers null and puts the driver's log in
// `error`.
class GlProgram {
public:
    static std::unique_ptr<GlProgram> Build(std::string_view vertexSource, std::string_view fragmentSource,
                                            std::string& error);
    // Lets the driver drop its shader compiler's state once a set of programs is built: a software driver
    // keeps several MiB of it in the game's memory otherwise. A later Build sets it up again.
    static void ReleaseCompiler();
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    unsigned Id() const { return id_; }

    // Setting a uniform the program does not have (or that the driver optimised away) does nothing.
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const Vec2& value);
    void Set(std::string_view name, const Vec3& value);
    void Set(std::string_view name, const Vec4& value);
    void Set(std::string_view name, const Mat4& value);

private:
    explicit GlProgram(unsigned id) : id_(id) {}
    int Location(std::string_view name);

    unsigned id_;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace platform
