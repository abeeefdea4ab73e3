#pragma once
#include <map>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine {

class EventSystem;
struct Touch;

// Turns the input service's fingers into UI events for the EventSystem on the same object,
// once per frame: a press goes to the nearest handler at or above the topmost element under the
// finger (OnPointerDown; the click target is found the same way); a release sends OnPointerUp
// to the pressed object and OnPointerClick when the finger is still over the same click
// target; moving further than the drag threshold starts a drag on the nearest drag handler,
// which cancels the click. A cancelled finger ends its press and drag without a click.
class StandaloneInputModule : public Component {
protected:
    void OnUpdate() override;
    void OnDisable() override;

private:
    struct PointerState {
        PointerEventData data;
        Ref<SceneObject> clickTarget;
        Ref<SceneObject> dragTarget;
        bool eligibleForClick = true;
    };
    void Press(EventSystem& es, const Touch& touch);
    void Move(EventSystem& es, PointerState& s, const Touch& touch);
    void Release(EventSystem& es, PointerState& s, const Touch& touch);

    std::map<int, PointerState> pointers_;
};

}  // namespace Engine
