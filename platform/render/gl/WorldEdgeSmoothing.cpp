#include "platform/render/gl/WorldEdgeSmoothing.h"

#include <epoxy/gl.h>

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

// The same four point reads and three filtered taps for every pixel, and no branches: a software rasteriser
// runs every pixel through all of its code anyway. The four neighbours' brightness gives the way the picture
// changes fastest, and an edge runs at right angles to it. Two taps along the edge, reaching the farther the
// nearer level (or upright) the edge is, since such an edge steps once every several pixels, blend half of
// what lies along it into the pixel and so even out the stair steps. Where the neighbourhood hardly changes,
// the pixel keeps its own colour exactly.
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D uPicture;
uniform vec2 uPixel;  // one picture pixel in texture coordinates
in vec2 vSpot;
out vec4 fragColor;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);
const float kLongestReach = 3.0;  // pixels along the edge, each way
const float kFlatContrast = 0.06;  // brightness ranges up to this are left alone
void main() {
    // The centre filtered, so that a picture the adaptive render scale shrank still scales up smoothly.
    vec3 centre = texture(uPicture, vSpot).rgb;
    ivec2 at = ivec2(vSpot / uPixel);
    ivec2 last = textureSize(uPicture, 0) - 1;
    float up = dot(texelFetch(uPicture, min(at + ivec2(0, 1), last), 0).rgb, kLuma);
    float down = dot(texelFetch(uPicture, max(at - ivec2(0, 1), ivec2(0)), 0).rgb, kLuma);
    float right = dot(texelFetch(uPicture, min(at + ivec2(1, 0), last), 0).rgb, kLuma);
    float left = dot(texelFetch(uPicture, max(at - ivec2(1, 0), ivec2(0)), 0).rgb, kLuma);
    float own = dot(centre, kLuma);
    float darkest = min(own, min(min(up, down), min(left, right)));
    float brightest = max(own, max(max(up, down), max(left, right)));

    vec2 across = vec2(right - left, up - down);
    vec2 along = vec2(-across.y, across.x);
    float shorter = min(abs(along.x), abs(along.y)) + max(abs(across.x) + abs(across.y), 1e-3) * 0.25;
    along = clamp(along / shorter, -kLongestReach, kLongestReach) * uPixel;
    vec3 spread = 0.5 * (texture(uPicture, vSpot + along).rgb + texture(uPicture, vSpot - along).rgb);
    vec3 smoothed = mix(centre, spread, 0.5);
    float edge = step(kFlatContrast, brightest - darkest);
    fragColor = vec4(mix(centre, smoothed, edge), 1.0);
}
)";

}  // namespace

WorldEdgeSmoothing::WorldEdgeSmoothing() : program_(BuildWorldProgram("edge smoothing", kVertex, kFragment)) {
    program_->Use();
    program_->Set("uPicture", 0);
    glUseProgram(0);
    glGenVertexArrays(1, &vertex_array_);
}

WorldEdgeSmoothing::~WorldEdgeSmoothing() {
    glDeleteVertexArrays(1, &vertex_array_);
}

void WorldEdgeSmoothing::Draw(unsigned picture, glm::ivec2 pictureSize) {
    program_->Use();
    program_->Set("uPixel", Vec2(1.0f) / Vec2(pictureSize));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, picture);
    glBindVertexArray(vertex_array_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
}

}  // namespace platform
