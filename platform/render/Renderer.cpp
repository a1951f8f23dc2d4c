/*
 * Keeps two parallel lists with one entry per slot: the material, and whether it was made for this
 * renderer. The setters store what they are given and clear the mark. GetMaterial and GetMaterials
 * go through OwnSlot, which replaces an unmarked slot once and returns that same object from then
 * on.
 */
#include "platform/render/Renderer.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"

namespace platform {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

Material* Renderer::GetSharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front().get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
        return;
    }
    materials_.front() = std::move(material);
    owned_.front() = false;
}

Material& Renderer::GetMaterial() {
    if (materials_.empty()) {
        // The null entry only makes slot 0 exist; OwnSlot then fills it with a new material.
        SetSharedMaterial(nullptr);
    }
    return OwnSlot(0);
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> instances;
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        instances.push_back(&OwnSlot(slot));
    }
    return instances;
}

Bounds Renderer::WorldBoundsOf(const Bounds& local) const {
    return local.Transformed(GetTransform().LocalToWorld());
}

Material& Renderer::OwnSlot(std::size_t slot) {
    if (!owned_[slot]) {
        // The reference stays valid, because the new material is complete before the slot is
        // overwritten.
        const std::shared_ptr<Material>& shared = materials_[slot];
        materials_[slot] = shared ? shared->MakeInstance()
                                  : std::make_shared<Material>(GetSceneObject().GetName() + " (Instance)");
        owned_[slot] = true;
    }
    return *materials_[slot];
}

}  // namespace platform
