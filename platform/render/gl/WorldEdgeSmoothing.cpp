#include "platform/render/gl/WorldEdgeSmoothing.h"

#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/WorldShaders.h"

namespace platform {
namespace {

constexpr const char* kVertex = R"(#version 330 core
out vec2 vSpot;
void main() {
    // One triangle over the whole viewport.
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vSpot = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* kFragmentDeclarations = R"(#version 330 core
uniform sampler2D uPicture;
uniform vec2 uPixel;  // one picture pixel in texture coordinates
in vec2 vSpot;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kLongestReach = 3.0;  // pixels along the edge, each way
const float kFlatContrast = 0.06;  // brightness ranges up to this are left alone
// Then how the picture is read: At(), the picture pixel under this one; Centre(), the colour there;
// Along(reach), the colour `reach` picture pixels away.
)";

// The same reads for every pixel, and no branches: a software rasteriser runs every pixel through all of its
// code anyway. The four neighbours' brightness gives the way the picture changes fastest, and an edge runs at
// right angles to it. Two taps along the edge, reaching the farther the nearer level (or upright) the edge
// is, since such an edge steps once every several pixels, blend half of what lies along it into the pixel and
// so even out the stair steps. Where the neighbourhood hardly changes, the pixel keeps its own colour
// exactly.
constexpr const char* kFragmentBody = R"(
float Brightness(ivec2 offset) {
    ivec2 last = textureSize(uPicture, 0) - 1;
    return dot(texelFetch(uPicture, clamp(At() + offset, ivec2(0), last), 0).rgb, kLuma);
}
void main() {
    vec3 centre = Centre();
    float up = Brightness(ivec2(0, 1));
    float down = Brightness(ivec2(0, -1));
    float right = Brightness(ivec2(1, 0));
    float left = Brightness(ivec2(-1, 0));
    float own = dot(centre, kLuma);
    float darkest = min(own, min(min(up, down), min(left, right)));
    float brightest = max(own, max(max(up, down), max(left, right)));

    vec2 across = vec2(right - left, up - down);
    vec2 along = vec2(-across.y, across.x);
    float shorter = min(abs(along.x), abs(along.y)) + max(abs(across.x) + abs(across.y), 1e-3) * 0.25;
    along = clamp(along / shorter, -kLongestReach, kLongestReach);
    vec3 spread = 0.5 * (Along(along) + Along(-along));
    vec3 smoothed = mix(centre, spread, 0.5);
    float edge = step(kFlatContrast, brightest - darkest);
    fragColor = vec4(mix(centre, smoothed, edge), 1.0);
}
)";

// The picture is the screen's size: every read is a point read of a whole picture pixel, each several times
// cheaper than a filtered one on a software rasteriser, and the taps land on the nearest whole pixel.
constexpr const char* kPointReads = R"(
ivec2 At() { return ivec2(gl_FragCoord.xy); }
vec3 Centre() { return texelFetch(uPicture, At(), 0).rgb; }
vec3 Along(vec2 reach) {
    ivec2 last = textureSize(uPicture, 0) - 1;
    return texelFetch(uPicture, clamp(At() + ivec2(round(reach)), ivec2(0), last), 0).rgb;
}
)";

// The adaptive render scale shrank the picture: the centre and the taps filtered, so that it scales up
// smoothly.
constexpr const char* kFilteredReads = R"(
ivec2 At() { return ivec2(vSpot / uPixel); }
vec3 Centre() { return texture(uPicture, vSpot).rgb; }
vec3 Along(vec2 reach) { return texture(uPicture, vSpot + reach * uPixel).rgb; }
)";

std::unique_ptr<GlProgram> BuildSmoothing(std::string_view name, std::string_view reads) {
    const std::string fragment = std::string(kFragmentDeclarations) + std::string(reads) + kFragmentBody;
    std::unique_ptr<GlProgram> program = BuildWorldProgram(name, kVertex, fragment);
    program->Use();
    program->Set("uPicture", 0);
    glUseProgram(0);
    return program;
}

}  // namespace

WorldEdgeSmoothing::WorldEdgeSmoothing()
    : point_program_(BuildSmoothing("edge smoothing", kPointReads)),
      filtered_program_(BuildSmoothing("scaled edge smoothing", kFilteredReads)) {
    glGenVertexArrays(1, &vertex_array_);
}

WorldEdgeSmoothing::~WorldEdgeSmoothing() {
    glDeleteVertexArrays(1, &vertex_array_);
}

void WorldEdgeSmoothing::Draw(unsigned picture, glm::ivec2 pictureSize, glm::ivec2 viewportSize) {
    GlProgram& program = pictureSize == viewportSize ? *point_program_ : *filtered_program_;
    program.Use();
    program.Set("uPixel", Vec2(1.0f) / Vec2(pictureSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace platform
