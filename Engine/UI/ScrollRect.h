#pragma once
#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"

namespace Engine {

class RectTransform;

enum class ScrollMovementType { Unrestricted, Elastic, Clamped };

// A viewport over a larger content rectangle, dragged by the pointer. Elastic content can be
// pulled past its edges with growing resistance and springs back when released (over about
// `elasticity` seconds of real time); inertia keeps it gliding after a flick.
//
// The normalised position is 0 when the content's left (bottom) edge is at the viewport's and
// 1 when its right (top) edge is; content no bigger than the viewport reads 0 or 1.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // the object's own rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    Event<glm::vec2> OnValueChanged;

    glm::vec2 GetNormalizedPosition();
    void SetNormalizedPosition(glm::vec2 value);
    float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);

    glm::vec2 GetVelocity() const { return velocity_; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void OnAfterUpdates() override;
    void OnDisable() override;

private:
    RectTransform* Viewport();
    // Content and view bounds in the viewport's local space.
    bool Bounds(Rect& view, Rect& contentBounds);
    // How far the content, moved by `delta`, must move back to sit inside the view.
    glm::vec2 CalculateOffset(glm::vec2 delta);
    void SetNormalized(int axis, float value);
    void SetContentPosition(glm::vec2 position);
    bool ScreenToViewport(const PointerEventData& data, glm::vec2& local);

    glm::vec2 velocity_{0.0f};
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 previousPosition_{0.0f};
    bool dragging_ = false;
};

}  // namespace Engine
