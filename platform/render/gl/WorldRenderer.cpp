#include "platform/render/gl/WorldRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/ext/matrix_transform.hpp>  // translate, scale
#include <glm/gtc/type_ptr.hpp>          // value_ptr
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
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
#include "platform/render/gl/WorldFramebuffer.h"
#include "platform/render/gl/WorldLights.h"
#include "platform/render/gl/WorldShaders.h"
#include "platform/render/gl/WorldSurface.h"

namespace platform {
namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Lambert lighting per pixel from the ambient colour and up to kMaxLights lights (WorldLights' layout),
// then exponential fog by the distance to the camera.
constexpr const char* kMeshFragment = R"(#version 330 core
const int kMaxLights = 8;
uniform vec4 uColor;
uniform int uLit;
uniform int uAdditive;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[kMaxLights];
uniform vec4 uLightDirection[kMaxLights];
uniform vec4 uLightColor[kMaxLights];
uniform vec3 uCameraPosition;
uniform vec4 uFog;
in vec3 vWorldPosition;
in vec3 vNormal;
out vec4 fragColor;
void main() {
    vec3 colour = uColor.rgb;
    if (uLit != 0) {
        vec3 normal = normalize(gl_FrontFacing ? vNormal : -vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight = -uLightDirection[i].xyz;
            float reach = 1.0;
            if (uLightPosition[i].w != 0.0) {
                vec3 offset = uLightPosition[i].xyz - vWorldPosition;
                float distance = length(offset);
                toLight = offset / max(distance, 1e-4);
                float share = distance / uLightColor[i].a;
                float window = clamp(1.0 - share * share, 0.0, 1.0);
                reach = window * window;
                float cone = uLightDirection[i].w;
                if (cone > -1.5) {
                    float along = dot(-toLight, uLightDirection[i].xyz);
                    reach *= smoothstep(cone, mix(cone, 1.0, 0.2), along);
                }
            }
            light += uLightColor[i].rgb * (max(dot(normal, toLight), 0.0) * reach);
        }
        colour *= light;
    }
    if (uFog.a > 0.0) {
        float keep = exp(-uFog.a * distance(uCameraPosition, vWorldPosition));
        colour = uAdditive != 0 ? colour * keep : mix(uFog.rgb, colour, keep);
    }
    fragColor = vec4(colour, uColor.a);
}
)";

static_assert(WorldLights::kMaxLights == 8, "the mesh shader's light arrays hold kMaxLights");

constexpr Vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Whether a camera of `cullingMask` draws objects on `layer`.
bool SeesLayer(int cullingMask, int layer) {
    if (layer < 0 || layer > 31) {
        return cullingMask == -1;
    }
    return ((static_cast<unsigned>(cullingMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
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

    void Draw(const RenderWorld& world, glm::ivec2 size);
    const WorldFramebuffer& Picture() const { return picture_; }

private:
    struct MeshDraw {
        PrimitiveMesh mesh = PrimitiveMesh::Box;
        Mat4 model{1.0f};
        Mat4 normal{1.0f};      // the inverse transpose of the model's 3×3 part, for normals
        Vec3 center{0.0f};      // of the world box
        float radius = 0.0f;    // of a sphere around the world box
        bool mirrored = false;  // the model turns the winding round (an odd number of negative scales)
        int layer = 0;
        WorldSurface surface;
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
        Vec4 fog{0.0f};  // colour, and the density in alpha (0: no fog)
    };

    // Splits RenderWorld's renderers into meshes, particle systems and lines.
    void Gather(const RenderWorld& world);
    void AddMesh(const Renderer& renderer, PrimitiveMesh mesh, const Mat4& model);
    void DrawCamera(const Camera& camera, glm::ivec2 screen, glm::ivec2 picture, float particleShare);
    // Whether a sphere of the world (at `center`) lies at least partly in the view.
    bool IsInView(const View& view, const Vec3& center, float radius) const;
    void ListBlended(const View& view, float particleShare);
    void UseMeshes(const View& view);
    void DrawMesh(const MeshDraw& draw) const;

    MeshLibrary library_;
    SkyRenderer sky_;
    std::unique_ptr<GlProgram> mesh_program_;
    WorldBatch batch_;
    WorldFramebuffer picture_;
    WorldLights lights_;
    ParticleQuads particle_quads_;
    LineRibbon line_ribbon_;

    // Looked up once: set for every mesh drawn.
    int model_location_ = -1;
    int normal_location_ = -1;
    int color_location_ = -1;
    int lit_location_ = -1;
    int additive_location_ = -1;
    int light_position_location_ = -1;
    int light_direction_location_ = -1;
    int light_color_location_ = -1;

    // One frame's lists, their memory kept.
    std::vector<MeshDraw> meshes_;
    std::vector<const ParticleSystem*> particle_systems_;
    std::vector<const LineRenderer*> lines_;
    std::vector<Light*> scene_lights_;
    std::vector<int> opaque_;
    std::vector<BlendedDraw> blended_;
};

WorldRenderer::Frame::Frame() : mesh_program_(BuildWorldProgram("mesh", kMeshVertex, kMeshFragment)) {
    const unsigned id = mesh_program_->Id();
    model_location_ = glGetUniformLocation(id, "uModel");
    normal_location_ = glGetUniformLocation(id, "uNormalMatrix");
    color_location_ = glGetUniformLocation(id, "uColor");
    lit_location_ = glGetUniformLocation(id, "uLit");
    additive_location_ = glGetUniformLocation(id, "uAdditive");
    light_position_location_ = glGetUniformLocation(id, "uLightPosition");
    light_direction_location_ = glGetUniformLocation(id, "uLightDirection");
    light_color_location_ = glGetUniformLocation(id, "uLightColor");
}

void WorldRenderer::Frame::Draw(const RenderWorld& world, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(kBlack.x, kBlack.y, kBlack.z, kBlack.w);

    const std::vector<Camera*> cameras = world.Cameras();
    if (cameras.empty()) {
        glViewport(0, 0, size.x, size.y);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // 1. The quality level's picture, cleared to black where no camera draws.
    const QualityTier tier = QualityTier::For(QualitySettings::GetLevel());
    const glm::ivec2 picture = glm::max(glm::ivec2(glm::round(Vec2(size) * tier.renderScale)), glm::ivec2(1));
    picture_.Bind(picture, tier.samples);
    glViewport(0, 0, picture.x, picture.y);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // 2. What the scene holds, once for every camera.
    Gather(world);

    // 3. The cameras in depth order, each over the ones before.
    for (const Camera* camera : cameras) {
        DrawCamera(*camera, size, picture, tier.particleShare);
    }

    // 4. Onto the screen, and the state the next drawing starts from.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    glUseProgram(0);
    picture_.Present(static_cast<unsigned>(target), size);
    glViewport(0, 0, size.x, size.y);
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
    draw.center = bounds.center;
    draw.radius = glm::length(bounds.extents);
    draw.layer = renderer.GetSceneObject().GetLayer();
    draw.surface = WorldSurface::Of(renderer.GetSharedMaterial());
}

void WorldRenderer::Frame::DrawCamera(const Camera& camera, glm::ivec2 screen, glm::ivec2 picture,
                                      float particleShare) {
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

    // What the area shows before the world.
    glDepthMask(GL_TRUE);
    const std::shared_ptr<Material>& sky = RenderSettings::GetSkybox();
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (sky != nullptr) {
                glClear(GL_DEPTH_BUFFER_BIT);
                sky_.Draw(*sky, view.view, view.projection);
                break;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor:
            glClearColor(camera.backgroundColor.x, camera.backgroundColor.y, camera.backgroundColor.z,
                         camera.backgroundColor.w);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    lights_.Gather(scene_lights_, view.camera.position);
    opaque_.clear();
    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshDraw& draw = meshes_[i];
        if (draw.surface.blend == SurfaceBlend::Opaque && SeesLayer(view.cullingMask, draw.layer) &&
            IsInView(view, draw.center, draw.radius)) {
            opaque_.push_back(static_cast<int>(i));
        }
    }
    ListBlended(view, particleShare);

    // Opaque first, writing depth; then the blended ones over them, farthest first, testing depth only.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    UseMeshes(view);
    for (int index : opaque_) {
        DrawMesh(meshes_[static_cast<std::size_t>(index)]);
    }
    if (blended_.empty()) {
        return;
    }
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    bool meshesInUse = true;
    for (const BlendedDraw& draw : blended_) {
        SetBlend(draw.blend);
        if (draw.mesh >= 0) {
            if (!meshesInUse) {
                UseMeshes(view);
                meshesInUse = true;
            }
            DrawMesh(meshes_[static_cast<std::size_t>(draw.mesh)]);
        } else {
            if (meshesInUse) {
                glDisable(GL_CULL_FACE);
                batch_.Begin(view.viewProjection, view.camera.position, view.fog);
                meshesInUse = false;
            }
            batch_.Draw(draw.first, draw.count, draw.blend == SurfaceBlend::Additive);
        }
    }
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

void WorldRenderer::Frame::ListBlended(const View& view, float particleShare) {
    blended_.clear();
    batch_.Clear();
    std::vector<BatchVertex>& vertices = batch_.Vertices();
    const auto depthOf = [&view](const Vec3& center) {
        return glm::dot(center - view.camera.position, view.camera.forward);
    };

    for (std::size_t i = 0; i < meshes_.size(); ++i) {
        const MeshDraw& draw = meshes_[i];
        if (draw.surface.blend != SurfaceBlend::Opaque && SeesLayer(view.cullingMask, draw.layer) &&
            IsInView(view, draw.center, draw.radius)) {
            blended_.push_back({depthOf(draw.center), static_cast<int>(blended_.size()), static_cast<int>(i),
                                0, 0, draw.surface.blend});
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
        particle_quads_.Append(*system, surface, particleShare, view.camera, vertices);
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
    mesh_program_->Use();
    mesh_program_->Set("uViewProjection", view.viewProjection);
    mesh_program_->Set("uCameraPosition", view.camera.position);
    mesh_program_->Set("uAmbient", Vec3(RenderSettings::GetAmbientLight()));
    mesh_program_->Set("uFog", view.fog);
    mesh_program_->Set("uLightCount", lights_.Count());
    glUniform4fv(light_position_location_, WorldLights::kMaxLights, glm::value_ptr(lights_.Positions()[0]));
    glUniform4fv(light_direction_location_, WorldLights::kMaxLights, glm::value_ptr(lights_.Directions()[0]));
    glUniform4fv(light_color_location_, WorldLights::kMaxLights, glm::value_ptr(lights_.Colors()[0]));
    library_.Bind();
}

void WorldRenderer::Frame::DrawMesh(const MeshDraw& draw) const {
    // Our meshes wind clockwise seen from outside (MeshGeometry); a mirroring model turns that round.
    if (MeshLibrary::IsClosed(draw.mesh)) {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    } else {
        glDisable(GL_CULL_FACE);
    }
    glFrontFace(draw.mirrored ? GL_CCW : GL_CW);
    glUniformMatrix4fv(model_location_, 1, GL_FALSE, glm::value_ptr(draw.model));
    glUniformMatrix4fv(normal_location_, 1, GL_FALSE, glm::value_ptr(draw.normal));
    glUniform4fv(color_location_, 1, glm::value_ptr(draw.surface.color));
    glUniform1i(lit_location_, draw.surface.lit ? 1 : 0);
    glUniform1i(additive_location_, draw.surface.blend == SurfaceBlend::Additive ? 1 : 0);
    library_.Draw(draw.mesh);
}

WorldRenderer::WorldRenderer() : frame_(std::make_unique<Frame>()) {}

WorldRenderer::~WorldRenderer() = default;

void WorldRenderer::Draw(const RenderWorld& world, glm::ivec2 size) {
    frame_->Draw(world, size);
}

glm::ivec2 WorldRenderer::GetPictureSize() const {
    return frame_->Picture().GetSize();
}

int WorldRenderer::GetPictureSamples() const {
    return frame_->Picture().GetSamples();
}

}  // namespace platform
