#include "platform/render/gl/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_transform.hpp>  // translate, scale
#include <glm/gtc/type_ptr.hpp>          // value_ptr
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/LineRibbon.h"
#include "platform/render/gl/MeshLibrary.h"
#include "platform/render/gl/ParticleQuads.h"
#include "platform/render/gl/QualityTier.h"
#include "platform/render/gl/SkyRenderer.h"
#include "platform/render/gl/WorldBatch.h"
#include "platform/render/gl/WorldEdgeSmoothing.h"
#include "platform/render/gl/WorldFramebuffer.h"
#include "platform/render/gl/WorldInstances.h"
#include "platform/render/gl/WorldLampTable.h"
#include "platform/render/gl/WorldLampTiles.h"
#include "platform/render/gl/WorldLights.h"
#include "platform/render/gl/WorldShaders.h"
#include "platform/render/gl/WorldSurface.h"

namespace platform {
namespace {

// The mesh shader comes in six programs: without the lamp loop, with it for lamps, or for lamps and spots;
// and with the suns worked out per vertex or per pixel. A software rasteriser runs a loop's body at least
// once for every block of pixels, so objects no lamp reaches (their lamp mask is known here) draw with a
// program that has no loop at all, and objects no spot reaches skip the cone. Boxes, planes and quads have
// flat faces: Lambert light from a direction is the same over a face, so their suns and ambient light are
// worked out per vertex, for either side of a sheet, with the same picture; curved kinds keep them per pixel.
constexpr const char* kFlatFacesDefine = "#define FLAT_FACES\n";
constexpr const char* kLampsDefine = "#define LAMPS\n";
constexpr const char* kSpotsDefine = "#define SPOTS\n";

constexpr const char* kSunLight = R"(
const int kMaxSuns = 4;
uniform vec3 uAmbient;
uniform vec4 uSunDirection[kMaxSuns];
uniform vec4 uSunColor[kMaxSuns];
vec3 SunLight(vec3 normal) {
    vec3 light = uAmbient;
    for (int i = 0; i < kMaxSuns; ++i) {
        light += uSunColor[i].rgb * max(dot(normal, -uSunDirection[i].xyz), 0.0);
    }
    return light;
}
)";

// Each instance's own values come from the instance buffer (WorldInstances' layout).
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uViewProjection;
uniform samplerBuffer uInstances;
uniform int uFirstInstance;
out vec3 vWorldPosition;
flat out vec4 vColor;
flat out int vFlags;
#ifdef FLAT_FACES
flat out vec3 vNormal;
flat out vec3 vFrontLight;
flat out vec3 vBackLight;
#else
out vec3 vNormal;
#endif
#ifdef LAMPS
flat out uint vLamps;
#endif
void main() {
    int base = (uFirstInstance + gl_InstanceID) * 8;
    mat4 model = mat4(texelFetch(uInstances, base), texelFetch(uInstances, base + 1),
                      texelFetch(uInstances, base + 2), texelFetch(uInstances, base + 3));
    vec4 normal0 = texelFetch(uInstances, base + 4);
    vec4 normal1 = texelFetch(uInstances, base + 5);
    vec4 normal2 = texelFetch(uInstances, base + 6);
    vColor = texelFetch(uInstances, base + 7);
    vFlags = int(normal0.w);
#ifdef LAMPS
    vLamps = uint(normal1.w) | (uint(normal2.w) << 16);
#endif
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(normal0.xyz, normal1.xyz, normal2.xyz) * aNormal;
#ifdef FLAT_FACES
    vNormal = normalize(vNormal);
    bool lit = (vFlags & 1) != 0;
    vFrontLight = lit ? SunLight(vNormal) : vec3(1.0);
    vBackLight = lit ? SunLight(-vNormal) : vec3(1.0);
#endif
    gl_Position = uViewProjection * world;
}
)";

// Lambert lighting per pixel from the ambient colour, every sun and the lamps that reach both this object and
// this pixel's cell (WorldLampTable's and WorldLampTiles' layouts), then exponential fog by the distance to
// the camera. The lamps are taken one set bit at a time, so a pixel's cost follows the lamps around it;
// pixels drawn together mostly share a cell and an object, so they leave the loop together.
constexpr const char* kMeshFragment = R"(
const int kTileSize = 16;
const int kSlices = 16;
const int kTexelsPerLamp = 3;
uniform samplerBuffer uLampTable;
uniform usamplerBuffer uLampTiles;
uniform ivec4 uTiles;  // the viewport's corner in pixels, its tiles across and up
uniform vec4 uSliceAxis;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
in vec3 vWorldPosition;
flat in vec4 vColor;
flat in int vFlags;  // 1: lit, 2: additive
#ifdef FLAT_FACES
flat in vec3 vNormal;
flat in vec3 vFrontLight;
flat in vec3 vBackLight;
#else
in vec3 vNormal;
#endif
#ifdef LAMPS
flat in uint vLamps;
#endif
out vec4 fragColor;

#ifdef LAMPS
vec3 LampLight(vec3 normal) {
    vec3 light = vec3(0.0);
    ivec2 tile = (ivec2(gl_FragCoord.xy) - uTiles.xy) / kTileSize;
    int slice = clamp(int(dot(uSliceAxis.xyz, vWorldPosition) + uSliceAxis.w), 0, kSlices - 1);
    uint lamps = vLamps & texelFetch(uLampTiles, (slice * uTiles.w + tile.y) * uTiles.z + tile.x).r;
    while (lamps != 0u) {
        uint lowest = lamps & (0u - lamps);
        lamps ^= lowest;
        // A power of two converts to a float exactly: its exponent is the bit's place.
        int lamp = int(floatBitsToUint(float(lowest)) >> 23) - 127;
        vec4 place = texelFetch(uLampTable, lamp * kTexelsPerLamp);       // position, range
        vec4 colour = texelFetch(uLampTable, lamp * kTexelsPerLamp + 1);  // colour, the cone's cosine
        vec3 offset = place.xyz - vWorldPosition;
        float distance = length(offset);
        vec3 toLight = offset / max(distance, 1e-4);
        float share = distance / place.w;
        float window = clamp(1.0 - share * share, 0.0, 1.0);
        float reach = window * window;
#ifdef SPOTS
        // A lamp without a cone has a cosine of -2, which light in every direction passes in full.
        float along = dot(-toLight, texelFetch(uLampTable, lamp * kTexelsPerLamp + 2).xyz);
        reach *= smoothstep(colour.w, mix(colour.w, 1.0, 0.2), along);
#endif
        light += colour.rgb * (max(dot(normal, toLight), 0.0) * reach);
    }
    return light;
}
#endif

void main() {
    vec3 colour = vColor.rgb;
#ifdef FLAT_FACES
    // Unlit meshes have a light of one and no lamps.
    vec3 light = gl_FrontFacing ? vFrontLight : vBackLight;
#ifdef LAMPS
    light += LampLight(gl_FrontFacing ? vNormal : -vNormal);
#endif
    colour *= light;
#else
    if ((vFlags & 1) != 0) {
        vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = SunLight(normal);
#ifdef LAMPS
        light += LampLight(normal);
#endif
        colour *= light;
    }
#endif
    if (uFog.a > 0.0) {
        float keep = exp(-uFog.a * distance(uCameraPosition, vWorldPosition));
        colour = (vFlags & 2) != 0 ? colour * keep : mix(uFog.rgb, colour, keep);
    }
    fragColor = vec4(colour, vColor.a);
}
)";

static_assert(WorldLights::kMaxSuns == 4, "the mesh shader's sun arrays hold WorldLights' table");
static_assert(WorldLampTable::kTexelsPerLamp == 3, "the mesh shader reads WorldLampTable's layout");
static_assert(WorldInstances::kTexelsPerInstance == 8, "the mesh shader reads WorldInstances' layout");
static_assert(WorldLampTiles::kTileSize == 16 && WorldLampTiles::kSlices == 16,
              "the mesh shader's cells are WorldLampTiles'");

// The texture units of the instance buffer, the lamp tiles and the lamp table; the UI draws with unit 0.
constexpr int kInstanceUnit = 1;
constexpr int kLampTilesUnit = 2;
constexpr int kLampTableUnit = 3;

constexpr Vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// A curved object whose box's sphere is smaller than these radii in the picture's pixels, wherever its
// nearest point is, draws cut coarsely or more coarsely still: either strays from the fine outline by under
// two thirds of a pixel, while the driver keeps every triangle drawn until the frame is rasterised, with its
// set-up for every shader input.
constexpr float kCoarseBelowPixels = 24.0f;
constexpr float kCoarsestBelowPixels = 8.0f;

// Whether a camera of `cullingMask` draws objects on `layer`.
bool SeesLayer(int cullingMask, int layer) {
    if (layer < 0 || layer > 31) {
        return cullingMask == -1;
    }
    return ((static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// A window made without a depth buffer (its first level drew offscreen) still draws the world with one, in
// the offscreen picture, after the player picks a level that would draw straight onto it.
bool HasDepthBuffer(unsigned framebuffer) {
    GLint type = GL_NONE;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, framebuffer == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
    return type != GL_NONE;
}

void SetBlend(SurfaceBlend blend) {
    if (blend == SurfaceBlend::Additive) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace

class WorldRenderer::Frame {
public:
    Frame();

    // `cameras`: the world's enabled ones, at least one.
    void Draw(const RenderWorld& world, const std::vector<Camera*>& cameras, glm::ivec2 size,
              float scaleShare);
    glm::ivec2 PictureSize() const { return picture_size_; }
    bool EdgesSmoothed() const { return edges_smoothed_; }
    float RenderScale() const { return render_scale_; }

private:
    struct MeshDraw {
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        Mat4 model{1.0f};
        Mat4 normal{1.0f};      // the inverse transpose of the model's 3×3 part, for normals
        Bounds box;             // the world box
        float radius = 0.0f;    // of a sphere around the world box
        bool mirrored = false;  // the model turns the winding round (an odd number of negative scales)
        int layer = 0;
        WorldSurface surface;
    };
    struct OpaqueDraw {
        int group = 0;       // meshes of one kind, detail, winding and program share an instanced draw
        float depth = 0.0f;  // of the world box's centre along the camera's view axis: the nearest first
        int mesh = 0;        // into meshes_
        std::uint32_t lamps = 0;
        MeshDetail detail = MeshDetail::Full;
    };
    // Which lamp loop a run's program has: what reaches its meshes.
    enum class RunLamps { None, Points, Spots };
    static constexpr int kRunLampsKinds = 3;
    // A run of instances of one mesh kind, detail, winding and lamp loop, drawn at once.
    struct Run {
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        MeshDetail detail = MeshDetail::Full;
        bool mirrored = false;
        RunLamps lamps = RunLamps::None;
        int first = 0;  // the first instance
        int count = 0;
        float nearest = 0.0f;
    };
    // One of the mesh shader's programs, with the locations set for every run it draws.
    struct MeshProgram {
        std::unique_ptr<GlProgram> program;
        int firstInstance = -1;
        int sunDirection = -1;
        int sunColor = -1;
        int tiles = -1;
        int sliceAxis = -1;
        int camera = -1;  // the camera whose view and lights it holds
    };
    struct BlendedDraw {
        float depth = 0.0f;  // along the camera's view axis: the farthest draws first
        int order = 0;       // ties keep the order they were listed in
        int mesh = -1;       // into meshes_, or -1 for vertices first..first + count of the batch
        int first = 0;
        int count = 0;
        SurfaceBlend blend = SurfaceBlend::Alpha;
    };
    struct View {
        Mat4 view{1.0f};
        Mat4 projection{1.0f};
        Mat4 viewProjection{1.0f};
        BatchCamera camera;
        Vec2 tangents{1.0f};  // of the half angles of view: horizontal, vertical
        float nearPlane = 0.0f;
        float farPlane = 0.0f;
        int cullingMask = -1;
        Vec4 fog{0.0f};              // colour, and the density in alpha (0: no fog)
        glm::ivec2 corner{0};        // of the viewport in the picture's pixels, where the lamp tiles start
        float pixelsPerUnit = 0.0f;  // the picture's pixels a length of one spans at a depth of one
    };

    // Binds where the world is drawn this frame: the screen itself when the picture is the screen's size,
    // no pass follows and the screen has a depth buffer, else the offscreen picture. True for the offscreen
    // picture.
    bool BindPicture(glm::ivec2 size, const QualityTier& tier, float scaleShare, unsigned target);
    // Whether the first camera's clear covers the whole picture, so that clearing it first is wasted.
    static bool FirstCameraClearsAll(const Camera& first);
    // Splits RenderWorld's renderers into meshes, particle systems and lines.
    void Gather(const RenderWorld& world);
    void AddMesh(const Renderer& renderer, PrimitiveMesh mesh, const Mat4& model);
    void DrawCamera(const Camera& camera, glm::ivec2 screen, glm::ivec2 picture, const QualityTier& tier);
    static View ViewOf(const Camera& camera, glm::ivec2 screen);
    // Clears the camera's area as its flags say; true when the sky is to fill what the world leaves.
    static bool ClearArea(const Camera& camera);
    // Whether a sphere of the world (at `center`) lies at least partly in the view.
    bool IsInView(const View& view, const Vec3& center, float radius) const;
    void ListOpaque(const View& view, int objectLamps);
    void ListBlended(const View& view, const QualityTier& tier);
    std::uint32_t LampsOf(const MeshDraw& draw, int objectLamps) const;
    // `depth`: of the world box's centre along the view axis.
    static MeshDetail DetailOf(const View& view, const MeshDraw& draw, float depth);
    RunLamps RunLampsOf(std::uint32_t lamps) const;
    static MeshProgram BuildMeshProgram(bool flatFaces, RunLamps lamps);
    MeshProgram& ProgramFor(const Run& run);
    // Binds what every mesh program reads; each program takes the camera's uniforms when it first draws.
    void UseMeshes(const View& view);
    void SetCameraUniforms(MeshProgram& mesh) const;
    void DrawRun(const Run& run);
    // `meshesInUse`: the mesh program and vertex array are still bound.
    void DrawBlended(const View& view, bool meshesInUse);

    MeshLibrary library_;
    SkyRenderer sky_;
    WorldEdgeSmoothing edge_smoothing_;
    std::array<MeshProgram, 2 * kRunLampsKinds> mesh_programs_;  // by flat faces, then lamps
    WorldBatch batch_;
    WorldFramebuffer picture_;
    WorldLights lights_;
    WorldInstances instances_;
    WorldLampTiles lamp_tiles_;
    WorldLampTable lamp_table_;
    ParticleQuads particle_quads_;
    LineRibbon line_ribbon_;

    glm::ivec2 picture_size_{0};
    bool edges_smoothed_ = false;
    float render_scale_ = 1.0f;   // the last frame's: the quality level's times the scale share
    int camera_ = 0;              // counts the cameras drawn, so that a program knows whose uniforms it holds
    const View* view_ = nullptr;  // the camera's being drawn

    // One frame's lists, their memory kept.
    std::vector<MeshDraw> meshes_;
    std::vector<const ParticleSystem*> particle_systems_;
    std::vector<const LineRenderer*> lines_;
    std::vector<Light*> scene_lights_;
    std::vector<OpaqueDraw> opaque_;
    std::vector<Run> runs_;
    std::vector<BlendedDraw> blended_;
    std::vector<Run> blended_runs_;  // the one-instance run of each blended mesh, by its place in meshes_
};

WorldRenderer::Frame::Frame()
    : mesh_programs_{BuildMeshProgram(false, RunLamps::None),  BuildMeshProgram(false, RunLamps::Points),
                     BuildMeshProgram(false, RunLamps::Spots), BuildMeshProgram(true, RunLamps::None),
                     BuildMeshProgram(true, RunLamps::Points), BuildMeshProgram(true, RunLamps::Spots)} {}

WorldRenderer::Frame::MeshProgram WorldRenderer::Frame::BuildMeshProgram(bool flatFaces, RunLamps lamps) {
    std::string head = "#version 330 core\n";
    head += flatFaces ? kFlatFacesDefine : "";
    head += lamps != RunLamps::None ? kLampsDefine : "";
    head += lamps == RunLamps::Spots ? kSpotsDefine : "";
    head += kSunLight;
    MeshProgram built;
    built.program = BuildWorldProgram("mesh", head + kMeshVertex, head + kMeshFragment);
    const unsigned id = built.program->Id();
    built.firstInstance = glGetUniformLocation(id, "uFirstInstance");
    built.sunDirection = glGetUniformLocation(id, "uSunDirection");
    built.sunColor = glGetUniformLocation(id, "uSunColor");
    built.tiles = glGetUniformLocation(id, "uTiles");
    built.sliceAxis = glGetUniformLocation(id, "uSliceAxis");
    built.program->Use();
    built.program->Set("uInstances", kInstanceUnit);
    built.program->Set("uLampTiles", kLampTilesUnit);
    built.program->Set("uLampTable", kLampTableUnit);
    glUseProgram(0);
    return built;
}

WorldRenderer::Frame::MeshProgram& WorldRenderer::Frame::ProgramFor(const Run& run) {
    return mesh_programs_[static_cast<std::size_t>(
        (MeshGeometry::HasFlatFaces(run.mesh) ? kRunLampsKinds : 0) + static_cast<int>(run.lamps))];
}

void WorldRenderer::Frame::Draw(const RenderWorld& world, const std::vector<Camera*>& cameras,
                                glm::ivec2 size, float scaleShare) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // 1. The quality level's picture, cleared to black where no camera draws, unless the first camera's own
    // clear covers it all.
    const QualityTier tier = QualityTier::For(QualitySettings::GetLevel());
    const bool offscreen = BindPicture(size, tier, scaleShare, static_cast<unsigned>(target));
    glViewport(0, 0, picture_size_.x, picture_size_.y);
    if (!FirstCameraClearsAll(*cameras.front())) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // 2. What the scene holds, once for every camera.
    Gather(world);

    // 3. The cameras in depth order, each over the ones before.
    for (const Camera* camera : cameras) {
        DrawCamera(*camera, size, picture_size_, tier);
    }

    // 4. Onto the screen, and the state the next drawing starts from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    glViewport(0, 0, size.x, size.y);
    if (edges_smoothed_) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
        edge_smoothing_.Draw(picture_.GetColorTexture(), picture_.GetSize(), size);
    } else if (offscreen) {
        picture_.Present(static_cast<unsigned>(target), size);
    }
}

bool WorldRenderer::Frame::BindPicture(glm::ivec2 size, const QualityTier& tier, float scaleShare,
                                       unsigned target) {
    render_scale_ = tier.renderScale * scaleShare;
    const glm::ivec2 picture = glm::max(glm::ivec2(glm::round(Vec2(size) * render_scale_)), glm::ivec2(1));
    picture_size_ = picture;
    edges_smoothed_ = tier.smoothEdges;
    if (picture == size && !edges_smoothed_ && HasDepthBuffer(target)) {
        picture_.Release();
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        return false;
    }
    picture_.Bind(picture);
    return true;
}

bool WorldRenderer::Frame::FirstCameraClearsAll(const Camera& first) {
    const bool clearsColour = first.clearFlags == CameraClearFlags::SolidColor ||
                              (first.clearFlags == CameraClearFlags::Skybox && RenderSettings::GetSkybox());
    return clearsColour && first.rect.x <= 0.0f && first.rect.y <= 0.0f &&
           first.rect.x + first.rect.z >= 1.0f && first.rect.y + first.rect.w >= 1.0f;
}

void WorldRenderer::Frame::Gather(const RenderWorld& world) {
    meshes_.clear();
    particle_systems_.clear();
    lines_.clear();
    for (const Renderer* renderer : world.Renderers()) {
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(renderer)) {
            AddMesh(*mesh, mesh->mesh, mesh->GetTransform().LocalToWorld());
        } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            // The authored box stands in for the character part's mesh.
            const Mat4 box =
                glm::scale(glm::translate(Mat4(1.0f), skinned->boundsCenter), glm::abs(skinned->boundsSize));
            AddMesh(*skinned, PrimitiveMesh::Box, skinned->GetTransform().LocalToWorld() * box);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(renderer)) {
            particle_systems_.push_back(particles);
        } else if (const auto* line = dynamic_cast<const LineRenderer*>(renderer)) {
            lines_.push_back(line);
        }
    }
    scene_lights_ = world.Lights();
}

void WorldRenderer::Frame::AddMesh(const Renderer& renderer, PrimitiveMesh mesh, const Mat4& model) {
    MeshDraw& draw = meshes_.emplace_back();
    draw.mesh = mesh;
    draw.model = model;
    const glm::mat3 linear(model);
    const float determinant = glm::determinant(linear);
    // A mesh squashed flat along an axis has no inverse; its own axes light it well enough.
    draw.normal = Mat4(std::abs(determinant) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear);
    draw.mirrored = determinant < 0.0f;
    const Bounds bounds = LocalBoundsOf(mesh).Transformed(model);
    draw.box = bounds;
    draw.radius = glm::length(bounds.extents);
    draw.layer = renderer.GetSceneObject().GetLayer();
    draw.surface = WorldSurface::Of(renderer.GetSharedMaterial());
}

void WorldRenderer::Frame::DrawCamera(const Camera& camera, glm::ivec2 screen, glm::ivec2 picture,
                                      const QualityTier& tier) {
    // The viewport as the camera's rect gives it, so that the picture matches picking even for a rect
    // reaching past the screen; the scissor keeps the clears on the screen's part of it.
    const Vec2 scale(picture);
    const glm::ivec2 corner(glm::round(Vec2(camera.rect.x, camera.rect.y) * scale));
    const glm::ivec2 extent(glm::round(Vec2(camera.rect.z, camera.rect.w) * scale));
    const glm::ivec2 from = glm::clamp(corner, glm::ivec2(0), picture);
    const glm::ivec2 to = glm::clamp(corner + extent, glm::ivec2(0), picture);
    if (extent.x <= 0 || extent.y <= 0 || to.x <= from.x || to.y <= from.y) {
        return;
    }
    glViewport(corner.x, corner.y, extent.x, extent.y);
    glScissor(from.x, from.y, to.x - from.x, to.y - from.y);
    glEnable(GL_SCISSOR_TEST);

    View view = ViewOf(camera, screen);
    view.corner = corner;
    view.pixelsPerUnit = static_cast<float>(extent.y) * 0.5f / view.tangents.y;
    ++camera_;
    const bool sky = ClearArea(camera);

    lights_.Gather(scene_lights_, view.camera.position);
    lamp_tiles_.Build(lights_, view.view, view.tangents, extent);
    lamp_table_.Upload(lights_);
    instances_.Clear();
    ListOpaque(view, tier.objectLamps);
    ListBlended(view, tier);
    instances_.Upload();

    // Opaque nearest first, writing depth, so that hidden surfaces fail the depth test before shading; the
    // sky in what they leave; then the blended ones over both, farthest first, testing depth only.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    UseMeshes(view);
    for (const Run& run : runs_) {
        DrawRun(run);
    }
    if (sky) {
        sky_.Draw(*RenderSettings::GetSkybox(), view.view, view.projection);
        glDepthFunc(GL_LESS);
    }
    DrawBlended(view, !sky);
}

WorldRenderer::Frame::View WorldRenderer::Frame::ViewOf(const Camera& camera, glm::ivec2 screen) {
    View view;
    const Transform& transform = camera.GetTransform();
    const float aspect = camera.GetAspect(Vec2(screen));
    view.view = camera.GetWorldToCameraMatrix();
    view.projection = camera.GetProjectionMatrix(aspect);
    view.viewProjection = view.projection * view.view;
    view.camera = {transform.GetPosition(), transform.Right(), transform.Up(), transform.Forward()};
    const float tangent = std::tan(camera.fieldOfView * 0.5f * math::kDegToRad);
    view.tangents = {tangent * aspect, tangent};
    view.nearPlane = camera.nearClipPlane;
    view.farPlane = camera.farClipPlane;
    view.cullingMask = camera.cullingMask;
    if (RenderSettings::IsFogEnabled()) {
        view.fog = Vec4(Vec3(RenderSettings::GetFogColor()), RenderSettings::GetFogDensity());
    }
    return view;
}

bool WorldRenderer::Frame::ClearArea(const Camera& camera) {
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (RenderSettings::GetSkybox() != nullptr) {
                glClear(GL_DEPTH_BUFFER_BIT);  // the sky covers every pixel the world leaves
                return true;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z,
                         camera.backgroundColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return false;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            return false;
        case CameraClearFlags::Nothing:
            return false;
    }
    return false;
}

bool WorldRenderer::Frame::IsInView(const View& view, const Vec3& center, float radius) const {
    const Vec3 local(view.view * Vec4(center, 1.0f));
    if (local.z + radius < view.nearPlane || local.z - radius > view.farPlane) {
        return false;
    }
    // The distance outside each side plane through the eye.
    const Vec2 scale = glm::inversesqrt(Vec2(1.0f) + view.tangents * view.tangents);
    const Vec2 across = (glm::abs(Vec2(local)) - view.tangents * local.z) * scale;
    return across.x <= radius && across.y <= radius;
}

void WorldRenderer::Frame::ListOpaque(const View& view, int objectLamps) {
    opaque_.clear();
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshDraw& draw = meshes_[i];
        if (draw.surface.blend == SurfaceBlend::Opaque && SeesLayer(view.cullingMask, draw.layer) &&
            IsInView(view, draw.box.center, draw.radius)) {
            const std::uint32_t lamps = LampsOf(draw, objectLamps);
            // By the centre, not the nearest point of the box: a big box (a facade, the road) then draws
            // after the small ones on and before it, which hide its pixels before they are shaded and win the
            // depth ties on its face.
            const float depth = glm::dot(draw.box.center - view.camera.position, view.camera.forward);
            const MeshDetail detail = DetailOf(view, draw, depth);
            const int kind = (static_cast<int>(draw.mesh) * kMeshDetails + static_cast<int>(detail)) * 2 +
                             (draw.mirrored ? 1 : 0);
            const int group = kind * kRunLampsKinds + static_cast<int>(RunLampsOf(lamps));
            opaque_.push_back({group, depth, static_cast<int>(i), lamps, detail});
        }
    }
    std::ranges::sort(opaque_, [](const OpaqueDraw& a, const OpaqueDraw& b) {
        return a.group != b.group ? a.group < b.group : a.depth < b.depth;
    });
    runs_.clear();
    int group = -1;
    for (const OpaqueDraw& draw : opaque_) {
        const MeshDraw& mesh = meshes_[static_cast<std::size_t>(draw.mesh)];
        const int instance = instances_.Add(mesh.model, mesh.normal, mesh.surface, draw.lamps);
        if (draw.group != group) {
            runs_.push_back(
                {mesh.mesh, draw.detail, mesh.mirrored, RunLampsOf(draw.lamps), instance, 0, draw.depth});
            group = draw.group;
        }
        ++runs_.back().count;
    }
    // Each kind's nearest instance puts its run in place, so the front of the scene is mostly drawn first.
    std::ranges::sort(runs_, [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
}

std::uint32_t WorldRenderer::Frame::LampsOf(const MeshDraw& draw, int objectLamps) const {
    return draw.surface.lit ? lights_.Reach(draw.box, objectLamps) : 0u;
}

MeshDetail WorldRenderer::Frame::DetailOf(const View& view, const MeshDraw& draw, float depth) {
    const float nearest = depth - draw.radius;
    if (MeshGeometry::HasFlatFaces(draw.mesh) || nearest <= 0.0f) {
        return MeshDetail::Full;
    }
    const float pixels = draw.radius * view.pixelsPerUnit / nearest;
    if (pixels < kCoarsestBelowPixels) {
        return MeshDetail::Coarsest;
    }
    return pixels < kCoarseBelowPixels ? MeshDetail::Coarse : MeshDetail::Full;
}

WorldRenderer::Frame::RunLamps WorldRenderer::Frame::RunLampsOf(std::uint32_t lamps) const {
    if (lamps == 0) {
        return RunLamps::None;
    }
    return (lamps & lights_.Spots()) != 0 ? RunLamps::Spots : RunLamps::Points;
}

void WorldRenderer::Frame::ListBlended(const View& view, const QualityTier& tier) {
    blended_.clear();
    batch_.Clear();
    std::vector<BatchVertex>& vertices = batch_.Vertices();
    const auto depthOf = [&view](const Vec3& center) {
        return glm::dot(center - view.camera.position, view.camera.forward);
    };

    blended_runs_.resize(meshes_.size());
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshDraw& draw = meshes_[i];
        if (draw.surface.blend != SurfaceBlend::Opaque && SeesLayer(view.cullingMask, draw.layer) &&
            IsInView(view, draw.box.center, draw.radius)) {
            const std::uint32_t lamps = LampsOf(draw, tier.objectLamps);
            const int instance = instances_.Add(draw.model, draw.normal, draw.surface, lamps);
            const float depth = depthOf(draw.box.center);
            blended_runs_[i] = {
                draw.mesh, DetailOf(view, draw, depth), draw.mirrored, RunLampsOf(lamps), instance, 1, 0.0f};
            blended_.push_back(
                {depth, static_cast<int>(blended_.size()), static_cast<int>(i), 0, 0, draw.surface.blend});
        }
    }
    for (const ParticleSystem* system : particle_systems_) {
        if (system->GetParticleCount() == 0 ||
            !SeesLayer(view.cullingMask, system->GetSceneObject().GetLayer())) {
            continue;
        }
        const Bounds bounds = system->GetBounds();
        if (!IsInView(view, bounds.center, glm::length(bounds.extents))) {
            continue;
        }
        const WorldSurface surface = WorldSurface::Of(system->GetSharedMaterial());
        const int first = batch_.Size();
        particle_quads_.Append(*system, surface, tier.particleShare, view.camera, vertices);
        const SurfaceBlend blend =
            surface.blend == SurfaceBlend::Additive ? SurfaceBlend::Additive : SurfaceBlend::Alpha;
        blended_.push_back({depthOf(bounds.center), static_cast<int>(blended_.size()), -1, first,
                            batch_.Size() - first, blend});
    }
    for (const LineRenderer* line : lines_) {
        if (!SeesLayer(view.cullingMask, line->GetSceneObject().GetLayer())) {
            continue;
        }
        const WorldSurface surface = WorldSurface::Of(line->GetSharedMaterial());
        const int first = batch_.Size();
        const Bounds bounds = line_ribbon_.Append(*line, surface, view.camera, vertices);
        if (batch_.Size() == first || !IsInView(view, bounds.center, glm::length(bounds.extents))) {
            vertices.resize(static_cast<std::size_t>(first));
            continue;
        }
        const SurfaceBlend blend =
            surface.blend == SurfaceBlend::Additive ? SurfaceBlend::Additive : SurfaceBlend::Alpha;
        blended_.push_back({depthOf(bounds.center), static_cast<int>(blended_.size()), -1, first,
                            batch_.Size() - first, blend});
    }

    std::ranges::sort(blended_, [](const BlendedDraw& a, const BlendedDraw& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    batch_.Upload();
}

void WorldRenderer::Frame::UseMeshes(const View& view) {
    view_ = &view;
    instances_.Bind(kInstanceUnit);
    lamp_tiles_.Bind(kLampTilesUnit);
    lamp_table_.Bind(kLampTableUnit);
    library_.Bind();
}

void WorldRenderer::Frame::SetCameraUniforms(MeshProgram& mesh) const {
    const View& view = *view_;
    GlProgram& program = *mesh.program;
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uCameraPosition", view.camera.position);
    program.Set("uAmbient", Vec3(RenderSettings::GetAmbientLight()));
    program.Set("uFog", view.fog);
    glUniform4fv(mesh.sunDirection, WorldLights::kMaxSuns, glm::value_ptr(lights_.SunDirections()[0]));
    glUniform4fv(mesh.sunColor, WorldLights::kMaxSuns, glm::value_ptr(lights_.SunColors()[0]));
    glUniform4i(mesh.tiles, view.corner.x, view.corner.y, lamp_tiles_.Columns(), lamp_tiles_.Rows());
    glUniform4fv(mesh.sliceAxis, 1, glm::value_ptr(lamp_tiles_.SliceAxis()));
    mesh.camera = camera_;
}

void WorldRenderer::Frame::DrawRun(const Run& run) {
    // Our meshes wind clockwise seen from outside (MeshGeometry); a mirroring model turns that round.
    if (MeshLibrary::IsClosed(run.mesh)) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glFrontFace(run.mirrored ? GL_CCW : GL_CW);
    MeshProgram& mesh = ProgramFor(run);
    mesh.program->Use();
    if (mesh.camera != camera_) {
        SetCameraUniforms(mesh);
    }
    glUniform1i(mesh.firstInstance, run.first);
    library_.Draw(run.mesh, run.detail, run.count);
}

void WorldRenderer::Frame::DrawBlended(const View& view, bool meshesInUse) {
    if (blended_.empty()) {
        return;
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    enum class InUse { Nothing, Meshes, Batch };
    InUse inUse = meshesInUse ? InUse::Meshes : InUse::Nothing;
    for (const BlendedDraw& draw : blended_) {
        SetBlend(draw.blend);
        if (draw.mesh >= 0) {
            if (inUse != InUse::Meshes) {
                UseMeshes(view);
                inUse = InUse::Meshes;
            }
            DrawRun(blended_runs_[static_cast<std::size_t>(draw.mesh)]);
        } else {
            if (inUse != InUse::Batch) {
                glDisable(GL_CULL_FACE);
                batch_.Begin(view.viewProjection, view.camera.position, view.fog);
                inUse = InUse::Batch;
            }
            batch_.Draw(draw.first, draw.count, draw.blend == SurfaceBlend::Additive);
        }
    }
}

WorldRenderer::WorldRenderer() = default;

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::Draw(const RenderWorld& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(kBlack.x, kBlack.y, kBlack.z, kBlack.w);
    const std::vector<Camera*> cameras = world.Cameras();
    if (cameras.empty()) {
        // Nothing is depth-tested before the next camera clears its own depth; clearing it here would make a
        // software driver write the depth buffer back every frame.
        glViewport(0, 0, size.x, size.y);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    if (!frame_) {
        frame_ = std::make_unique<Frame>();
        GlProgram::ReleaseCompiler();
    }
    frame_->Draw(world, cameras, size, scale_share_);
}

glm::ivec2 WorldRenderer::GetPictureSize() const {
    return frame_ ? frame_->PictureSize() : glm::ivec2(0);
}

bool WorldRenderer::IsEdgeSmoothed() const {
    return frame_ && frame_->EdgesSmoothed();
}

float WorldRenderer::GetRenderScale() const {
    return frame_ ? frame_->RenderScale() : 1.0f;
}

void WorldRenderer::SetScaleShare(float share) {
    scale_share_ = std::clamp(share, 0.1f, 1.0f);
}

}  // namespace platform
