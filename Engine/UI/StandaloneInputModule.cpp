/*
 * Follows each finger from press to release and calls the pointer, click and drag handlers of the
 * objects it touches. Press picks the targets once and stores them by finger id; Move and Release
 * then work from that record, so a drag keeps its target after the finger leaves it. The
 * eligibleForClick flag links the two: Move clears it when a drag takes over the press, and
 * Release then sends neither up nor click.
 */
#include "Engine/UI/StandaloneInputModule.h"

#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/IBeginDragHandler.h"
#include "Engine/UI/IDragHandler.h"
#include "Engine/UI/IEndDragHandler.h"
#include "Engine/UI/IPointerClickHandler.h"
#include "Engine/UI/IPointerDownHandler.h"
#include "Engine/UI/IPointerUpHandler.h"

namespace Engine {

namespace {

// Gathers the handlers before any of them is called. A null object gives an empty list, so Send
// does nothing for a target that is absent or has gone.
template <class Handler>
std::vector<Handler*> HandlersOn(SceneObject* o) {
    std::vector<Handler*> out;
    if (!o) return out;
    for (std::size_t i = 0; i < o->GetComponentCount(); ++i) {
        Component* c = o->GetComponentAt(i);
        if (auto* h = dynamic_cast<Handler*>(c); h && c->IsActiveAndEnabled()) out.push_back(h);
    }
    return out;
}

// The object at or above `o` that has an enabled handler of the kind.
template <class Handler>
SceneObject* FindHandlerObject(SceneObject* o) {
    for (; o; o = o->GetParent()) {
        if (!HandlersOn<Handler>(o).empty()) return o;
    }
    return nullptr;
}

template <class Handler, class Call>
void Send(SceneObject* o, Call&& call) {
    for (Handler* h : HandlersOn<Handler>(o)) call(*h);
}

}  // namespace

void StandaloneInputModule::OnUpdate() {
    auto* es = GetComponent<EventSystem>();
    if (!es || !es->IsActiveAndEnabled()) return;
    const auto touches = Runtime::Current().GetService<Input>().GetTouches();  // copy: handlers may act on input
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Press(*es, t);
            continue;
        }
        auto it = pointers_.find(t.fingerId);
        // A finger without a record, such as one already down when the module was enabled, is
        // ignored until its next press.
        if (it == pointers_.end()) continue;
        if (t.IsActive()) {
            Move(*es, it->second, t);
        } else {
            Release(*es, it->second, t);
            pointers_.erase(t.fingerId);
        }
    }
}

void StandaloneInputModule::Press(EventSystem& es, const Touch& touch) {
    PointerState s;
    s.data.pointerId = touch.fingerId;
    s.data.position = s.data.pressPosition = touch.position;
    SceneObject* hit = es.Pick(touch.position);
    s.data.hitObject = hit;
    SceneObject* press = FindHandlerObject<IPointerDownHandler>(hit);
    s.clickTarget = FindHandlerObject<IPointerClickHandler>(hit);
    // Without a down handler the click target counts as pressed, so it still receives OnPointerUp.
    if (!press) press = s.clickTarget.Get();
    s.data.pressTarget = press;
    s.dragTarget = FindHandlerObject<IDragHandler>(hit);
    pointers_[touch.fingerId] = s;
    Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(s.data); });
}

void StandaloneInputModule::Move(EventSystem& es, PointerState& s, const Touch& touch) {
    s.data.delta = touch.position - s.data.position;
    s.data.position = touch.position;
    SceneObject* drag = s.dragTarget.Get();
    if (!drag) return;
    // The distance is measured from the press point, not the last position, so slow movement adds
    // up. With a threshold of 10, a press at (100, 100) starts dragging at (106, 108).
    if (!s.data.dragging && glm::distance(touch.position, s.data.pressPosition) >= es.dragThreshold) {
        s.data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(s.data); });
        // If the dragged object is also the pressed one, the press goes on and a release over it
        // can still click.
        if (s.data.pressTarget.Get() != drag) {
            // Dragging something else (a scroll view under a button) ends the press: no click.
            Send<IPointerUpHandler>(s.data.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
            s.eligibleForClick = false;
        }
    }
    // The move that starts a drag also sends OnDrag, right after OnBeginDrag; a finger that stays
    // still sends nothing.
    if (s.data.dragging && s.data.delta != glm::vec2(0.0f))
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(s.data); });
}

void StandaloneInputModule::Release(EventSystem& es, PointerState& s, const Touch& touch) {
    s.data.delta = touch.position - s.data.position;
    s.data.position = touch.position;
    SceneObject* hit = es.Pick(touch.position);
    s.data.hitObject = hit;
    // A cleared flag means Move has already sent OnPointerUp, so a second one is held back here.
    if (s.eligibleForClick)
        Send<IPointerUpHandler>(s.data.pressTarget.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(s.data); });
    // The null check matters: with no click target, a release over nothing would otherwise compare
    // null with null and match.
    if (touch.phase == TouchPhase::Ended && s.eligibleForClick && s.clickTarget.Get() &&
        FindHandlerObject<IPointerClickHandler>(hit) == s.clickTarget.Get())
        Send<IPointerClickHandler>(s.clickTarget.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(s.data); });
    if (s.data.dragging) Send<IEndDragHandler>(s.dragTarget.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(s.data); });
}

void StandaloneInputModule::OnDisable() { pointers_.clear(); }

}  // namespace Engine
