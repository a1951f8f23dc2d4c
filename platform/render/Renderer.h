// Base of everything drawn in the world: its materials, shared or its own, and the box it covers.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"

namespace platform {

class Material;

// A renderer draws while it is enabled on an object active in the hierarchy (the component's own flag).
//
// Materials, slot by slot: the shared ones are whatever was assigned and may be drawn by other renderers too;
// GetMaterial / GetMaterials give this renderer its own instance of a slot on first access (a copy that then
// takes the slot), so that per-renderer changes such as a muzzle flash's per-shot tint touch nobody else.
// Once a slot holds an instance, the shared accessors return that instance too; assigning shared materials
// again drops the instances.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Slot 0, or null for a renderer without materials.
    Material* GetSharedMaterial() const;
    // Replaces slot 0 (makes it, for a renderer without materials).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // Slot 0 as this renderer's own instance. A renderer without materials, or whose slot 0 is empty, gets a
    // new plain material of its own there.
    Material& GetMaterial();
    // Every slot as this renderer's own instance, in slot order.
    std::vector<Material*> GetMaterials();

    // The world-space box the drawn thing covers, from its shape and its object's transform.
    virtual Bounds GetBounds() const = 0;

protected:
    Renderer() = default;
    // `local` carried into world space by the object's transform.
    Bounds WorldBoundsOf(const Bounds& local) const;

private:
    Material& OwnSlot(std::size_t slot);

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: it holds an instance made for this renderer
};

}  // namespace platform
