// Named colour properties, and shared materials against the instances a renderer makes for itself.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/SceneObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "tests/render/RenderFixture.h"

namespace platform {
namespace {

// Checks who sees a colour change. A Material keeps colours by property name, and renderers can
// share one through SetSharedMaterial. GetMaterial and GetMaterials instead give a renderer copies
// of its own, made on first access and put in its slots, so later writes stay with that renderer.
// The order of calls matters: a copy holds what the shared material held when it was made, and
// assigning a shared material discards the copy.
const Vec4 kFlashTint{1.0f, 1.0f, 1.0f, 0.45f};

class MaterialTest : public RenderFixture {
protected:
    // The pointer is taken by value and moved on, so the fixture's flash_ stays valid and can be
    // given to several renderers.
    MeshRenderer& AddRenderer(const std::string& name, std::shared_ptr<Material> material) {
        MeshRenderer& renderer = Add<MeshRenderer>(name);
        renderer.SetSharedMaterial(std::move(material));
        return renderer;
    }

    std::shared_ptr<Material> flash_ = std::make_shared<Material>("MuzzleFlash");
};

TEST_F(MaterialTest, ColoursAreNamedPropertiesWithAWhiteMainColour) {
    Material material("Metal");
    EXPECT_TRUE(material.HasProperty("_Color"));
    EXPECT_EQ(material.GetColor("_Color"), Vec4(1.0f));
    EXPECT_FALSE(material.HasProperty("_TintColor"));

    material.SetColor("_TintColor", kFlashTint);
    material.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(material.HasProperty("_TintColor"));
    EXPECT_EQ(material.GetColor("_TintColor"), kFlashTint);
    EXPECT_EQ(material.GetColor("_Color"), Vec4(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(MaterialTest, AMissingColourReadsAsZeroAndIsReportedOnce) {
    const Material material("Metal");
    Log::Clear();
    // Read twice: both reads give zeros, but only one may log.
    EXPECT_EQ(material.GetColor("_TintColor"), Vec4(0.0f));
    EXPECT_EQ(material.GetColor("_TintColor"), Vec4(0.0f));
    EXPECT_EQ(Log::Lines().size(), 1u);
    EXPECT_TRUE(Log::Contains("material 'Metal' has no colour '_TintColor'; reading (0, 0, 0, 0)"));
}

TEST_F(MaterialTest, TintingARenderersInstanceLeavesTheSharedMaterialAndOtherRenderersAlone) {
    MeshRenderer& flashA = AddRenderer("FlashA", flash_);
    MeshRenderer& flashB = AddRenderer("FlashB", flash_);

    Material& instance = flashA.GetMaterial();
    instance.SetColor("_TintColor", kFlashTint);
    EXPECT_NE(&instance, flash_.get());
    EXPECT_EQ(instance.GetName(), "MuzzleFlash (Instance)");
    EXPECT_EQ(&flashA.GetMaterial(), &instance) << "made once, on first access";
    EXPECT_EQ(flashA.GetSharedMaterial(), &instance) << "the instance took the slot";
    EXPECT_FALSE(flash_->HasProperty("_TintColor"));
    EXPECT_EQ(flashB.GetSharedMaterial(), flash_.get());

    // Changed only after FlashA has its copy, which is how the next checks tell a sharer from the
    // instance.
    flash_->SetColor("_Color", {1, 0, 0, 1});
    EXPECT_EQ(flashB.GetSharedMaterial()->GetColor("_Color"), Vec4(1, 0, 0, 1))
        << "sharers see shared changes";
    EXPECT_EQ(instance.GetColor("_Color"), Vec4(1.0f)) << "the instance was copied before them";

    flashA.SetSharedMaterial(flash_);
    EXPECT_EQ(flashA.GetSharedMaterial(), flash_.get()) << "assigning shared again drops the instance";
    // The tint set on the old instance must be gone, which shows that GetMaterial made a new copy
    // rather than bringing the old one back.
    EXPECT_FALSE(flashA.GetMaterial().HasProperty("_TintColor")) << "a new instance copies the shared one";
}

TEST_F(MaterialTest, EverySlotCanBeMadeTheRenderersOwn) {
    auto metal = std::make_shared<Material>("Metal");
    MeshRenderer& rifle = Add<MeshRenderer>("Rifle");
    rifle.SetSharedMaterials({metal, flash_});
    const std::vector<Material*> own = rifle.GetMaterials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->GetName(), "Metal (Instance)");
    EXPECT_EQ(own[1]->GetName(), "MuzzleFlash (Instance)");
    // own[0] was copied from metal, so darkening it must leave metal white.
    own[0]->SetColor("_Color", {0.2f, 0.2f, 0.2f, 1.0f});
    EXPECT_EQ(metal->GetColor("_Color"), Vec4(1.0f));
    // Compares pointers, so equal copies made anew would fail.
    EXPECT_EQ(rifle.GetMaterials(), own) << "asked again: the same instances";

    MeshRenderer& bare = Add<MeshRenderer>("Bare");
    EXPECT_EQ(bare.GetSharedMaterial(), nullptr);
    // GetMaterial fills the empty renderer's slot, which is why the shared list below has one
    // entry.
    EXPECT_EQ(bare.GetMaterial().GetColor("_Color"), Vec4(1.0f)) << "no material: a plain one of its own";
    EXPECT_EQ(bare.GetSharedMaterials().size(), 1u);
}

}  // namespace
}  // namespace platform
