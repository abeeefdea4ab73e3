#pragma once
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Render/Material.h"

namespace Engine {

// Base of everything the presenter draws. Shared materials are assets owned elsewhere;
// GetMaterial/GetMaterials give this renderer its own copies the first time (owned here), so
// changing them never changes the shared asset. The presenter draws a renderer while it is
// active and enabled and its object's layer is in the camera's culling mask.
class Renderer : public Component {
public:
    Material* GetSharedMaterial() const { return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0].Get(); }
    void SetSharedMaterial(Material* material);
    const std::vector<Ref<Material>>& GetSharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    // The first material as this renderer's own instance (null without a material).
    Material* GetMaterial();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Every slot as this renderer's own instance.
    std::vector<Material*> GetMaterials();

    // The shared materials as the assets this renderer keeps alive (content names them by path).
    // A slot set by plain pointer reads as a pointer that does not own it.
    std::vector<std::shared_ptr<Material>> GetMaterialAssets() const;
    void SetMaterialAssets(std::vector<std::shared_ptr<Material>> materials);

    int sortingOrder = 0;
    // Opaque renderers draw into the sun's shadow map and darken where it falls on them; either
    // can be switched off per renderer (a material can also say "_CastShadows": 0).
    bool castShadows = true;
    bool receiveShadows = true;

    // What the presenter draws it as, so it need not test the type of each renderer every frame.
    enum class Kind { Mesh, Line, Sprite, Text, Particles, Grass };
    virtual Kind GetKind() const = 0;
    virtual Bounds GetWorldBounds() const = 0;

    // Every renderer between its OnEnable and OnDisable, in no particular order: the presenter
    // draws from this list instead of walking the scenes. Subclasses overriding the two hooks
    // call these.
    static const std::vector<Renderer*>& GetEnabled();
    void OnEnable() override;
    void OnDisable() override;

private:
    Material* Instantiate(std::size_t slot);
    // Lets go of assets no slot shows any more.
    void DropUnusedHeld();

    std::vector<Ref<Material>> sharedMaterials_;
    std::vector<std::shared_ptr<Material>> heldMaterials_;
    std::vector<std::unique_ptr<Material>> owned_;
    std::size_t enabledIndex_ = 0;  // place in the enabled list while enabled
};

}  // namespace Engine
