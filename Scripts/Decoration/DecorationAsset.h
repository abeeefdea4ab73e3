#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/Inventory/DisplayableInventoryItem.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Tween/Tween.h"
#include "Scripts/Decoration/DecorationPosition.h"

// The root of a decoration template: every ghost at a free spot and every placed decoration is
// one. The ghost look's mesh renderers give its world box.
class DecorationAsset : public Engine::Component {
public:
    using Category = std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem>;
    // Boxes shrink to this share of their size about their centres before the overlap test, so
    // neighbours may overlap by a tenth of their size on each side.
    static constexpr float kOverlapShrink = 0.8f;

    Engine::Ref<Engine::SceneObject> PlaceholderObject;
    Engine::Ref<Engine::SceneObject> PlacedObject;
    Engine::Ref<Engine::SceneObject> EraseMark;

    void SetPosition(const DecorationPosition& position);
    const DecorationPosition& GetDecorationPosition() const { return currentPosition; }
    void SetCategory(Category c) { category = std::move(c); }
    const Category& GetCategory() const { return category; }
    void SetPlaceholderStyle();
    void SetPlacedStyle();
    // Shows the erase mark pulsing between 1x and 1.2x its size, or hides it.
    void ShowEraseMark(bool enabled);
    bool Intersects(const DecorationAsset& other) const { return Intersects(other.bounds); }
    bool Intersects(const Engine::Bounds& other) const;
    const Engine::Bounds& GetBounds() const { return bounds; }
    float GetRadius() const;
    // The ghost's box in the template's own space, from its active mesh filters (authoring).
    Engine::Bounds GetLocalBounds() const;
    bool IsErasePulsing() const { return eraseMarkTween.IsActive(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    DecorationPosition currentPosition;
    Category category;
    Engine::Bounds bounds;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
    Engine::Tween eraseMarkTween;
    glm::vec3 startScale{1.0f};
};
