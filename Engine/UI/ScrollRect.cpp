/*
 * Scrolls a content rectangle behind a viewport by dragging, by normalized position, and by
 * inertia or spring-back after release. Bounds measures both rectangles in viewport space, and
 * CalculateOffset turns that into the correction needed to keep the content over the view. The
 * drag handlers move the content from positions recorded at the start of the drag, while
 * OnAfterUpdates estimates the velocity during a drag and uses it once the drag is over. Moves go
 * through SetContentPosition, which holds locked axes still and raises OnValueChanged.
 */
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

namespace Engine {

namespace {

// Distance the content may show past its edge for a given overshoot. It keeps the sign, grows ever
// more slowly and stays below the view size: an overshoot of 100 in a view of 200 gives about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward target (the usual smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // A step that passes the target is pinned to it with zero velocity, so the spring does not
    // swing to the other side.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

}  // namespace

RectTransform* ScrollRect::Viewport() {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Ensure(GetSceneObject());
}

// Gives both rectangles in the viewport's local space; the content's is the box around its four
// transformed corners, so its rotation and scale count. Returns false, with the outputs untouched,
// when there is no content.
bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) {
    RectTransform* c = content.Get();
    if (!c) return false;
    RectTransform* v = Viewport();
    view = v->GetRect();
    glm::vec2 mn(std::numeric_limits<float>::max()), mx(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        const glm::vec2 p(v->GetTransform()->InverseTransformPoint(corner));
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    const glm::vec2 pivot = c->GetPivot();
    for (int a = 0; a < 2; ++a) {
        // Content 200 high in a view of 300 has an excess of 100; with a pivot y of 1 all of it is
        // added below, so the content rests at the top.
        const float excess = view.Size()[a] - (mx[a] - mn[a]);
        if (excess > 0.0f) {
            mn[a] -= excess * pivot[a];
            mx[a] += excess * (1.0f - pivot[a]);
        }
    }
    contentBounds = Rect::MinMax(mn, mx);
    return true;
}

// The correction to add after moving the content by `delta` so that no gap opens at a view edge.
// For a view of 0 to 300 and content from -50 to 450, a delta of 80 puts the lower edge at 30 and
// gives -30. Locked axes and unrestricted movement give 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) {
    glm::vec2 offset(0.0f);
    if (movementType == ScrollMovementType::Unrestricted) return offset;
    Rect view, bounds;
    if (!Bounds(view, bounds)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        const float mn = bounds.Min()[a] + delta[a], mx = bounds.Max()[a] + delta[a];
        if (mn > view.Min()[a]) offset[a] = view.Min()[a] - mn;
        else if (mx < view.Max()[a]) offset[a] = view.Max()[a] - mx;
    }
    return offset;
}

glm::vec2 ScrollRect::GetNormalizedPosition() {
    Rect view, bounds;
    if (!Bounds(view, bounds)) return glm::vec2(0.0f);
    glm::vec2 out;
    for (int a = 0; a < 2; ++a) {
        // The part of the content that does not fit. With 500 of content in a view of 300 it is
        // 200, and content starting 50 before the view's minimum is at 0.25. Zero therefore means
        // the left or bottom end. With nothing hidden there is no range to divide by, and the
        // result is 0 or 1.
        const float hidden = bounds.Size()[a] - view.Size()[a];
        if (hidden <= 0.0f) out[a] = view.Min()[a] > bounds.Min()[a] ? 1.0f : 0.0f;
        else out[a] = (view.Min()[a] - bounds.Min()[a]) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Rect view, bounds;
    RectTransform* c = content.Get();
    if (!Bounds(view, bounds)) return;
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of GetNormalizedPosition: 0.25 of 200 hidden puts the content's minimum 50
    // before the view's.
    const float wantedMin = view.Min()[axis] - value * hidden;
    const float shift = wantedMin - bounds.Min()[axis];
    // Tiny differences from rounding neither move the content nor raise the event.
    if (std::abs(shift) < 0.0001f) return;
    // The shift is in viewport space; the content moves in its parent's space.
    glm::vec3 d(0.0f);
    d[axis] = shift;
    const glm::vec3 world = Viewport()->GetTransform()->TransformDirection(d);
    Transform* parent = c->GetTransform()->GetParent();
    const glm::vec2 local(parent ? parent->InverseTransformDirection(world) : world);
    SetContentPosition(c->GetAnchoredPosition() + local);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    // The axes are moved one after the other, so a change in both raises OnValueChanged twice, the
    // first time with y still at its old value.
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

void ScrollRect::SetContentPosition(glm::vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    const glm::vec2 old = c->GetAnchoredPosition();
    if (!horizontal) position.x = old.x;
    if (!vertical) position.y = old.y;
    // Listeners hear of real changes only, not of a position set again or a move along a locked
    // axis.
    if (position == old) return;
    c->SetAnchoredPosition(position);
    OnValueChanged.Invoke(GetNormalizedPosition());
}

bool ScrollRect::ScreenToViewport(const PointerEventData& data, glm::vec2& local) {
    Canvas* canvas = GetSceneObject()->GetComponentInParent<Canvas>(true);
    // No canvas above means no camera, and the point is converted as on an overlay canvas.
    const UICamera* camera = canvas ? canvas->GetEffectiveCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), data.position, camera, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !content.Get()) return;
    // If the pointer misses the viewport's plane, the drag does not start.
    if (!ScreenToViewport(data, pointerStart_)) return;
    contentStart_ = content->GetAnchoredPosition();
    velocity_ = glm::vec2(0.0f);
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging_ || !content.Get()) return;
    glm::vec2 local;
    if (!ScreenToViewport(data, local)) return;
    // Measured from the start of the drag rather than summed from frame to frame, so clamping or
    // rubber-banding in one frame does not build up into drift.
    glm::vec2 position = contentStart_ + (local - pointerStart_);
    const glm::vec2 current = content->GetAnchoredPosition();
    // CalculateOffset measures the content where it is now, so it is given the move from there,
    // not the position itself.
    glm::vec2 offset = CalculateOffset(position - current);
    position += offset;
    if (movementType == ScrollMovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        for (int a = 0; a < 2; ++a) {
            // The offset has already pulled the content back to the edge; this returns a damped
            // part of the overshoot. An offset of -100 in a view of 200 leaves the content about
            // 43 past the edge.
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], view.Size()[a]);
        }
    }
    SetContentPosition(position);
}

// velocity_ is kept, so the content can coast on from the next OnAfterUpdates.
void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

// Ends the drag and clears the speed, so enabling the component again does not resume an old
// motion.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

void ScrollRect::OnAfterUpdates() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    glm::vec2 position = c->GetAnchoredPosition();
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        for (int a = 0; a < 2; ++a) {
            if (movementType == ScrollMovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                // The spring's target is the current position plus the correction, the point where
                // the edge meets the view.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                // Speeds under one unit per second count as rest, which lets the motion end.
                velocity_[a] = std::abs(speed) < 1.0f ? 0.0f : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, a speed of 1000 falls to 500 in half a second.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        // Coasting stops at the edge instead of running past it.
        if (movementType == ScrollMovementType::Clamped) position += CalculateOffset(position - c->GetAnchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        const glm::vec2 v = (c->GetAnchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed to smooth out uneven pointer steps: a frame of 0.02 s
        // moves it 20% of the way, and frames of 0.1 s or longer take the new speed outright.
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    // Recorded after the frame's moves, dragging or not, so the first frame of a drag has a valid
    // position to measure from.
    previousPosition_ = c->GetAnchoredPosition();
}

}  // namespace Engine
