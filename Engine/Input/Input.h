#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/FrameSystem.h"
#include "Engine/Input/PointerEvent.h"
#include "Engine/Input/Touch.h"
#include "Engine/Math/Rect.h"

namespace Engine {

class Runtime;
class InputSource;

// The frame's pointer input: `Runtime::GetService<Input>()`.
//
// Coordinates are screen pixels with the origin at the bottom-left corner and y up (SDL's y-down
// window coordinates are flipped by the SDL source).
//
// Raw events queued during a frame (QueueEvent, sources) are applied at the Input stage of the
// next frame step, so every reading below is stable for the whole frame. A finger changes phase
// at most once per frame: an up that arrives in the same frame as its down is carried to the
// next frame, so even the shortest tap is seen as pressed for one frame and released in the next.
//
// The primary pointer is the finger that went down while no primary finger was held (the mouse
// is finger 0). With multi-touch off only one finger counts: others are ignored while it is held,
// and switching multi-touch off cancels every finger but the primary one. It is on by default.
class Input : public FrameSystem {
public:
    static constexpr glm::vec2 kDefaultScreenSize{1080.0f, 1920.0f};

    explicit Input(Runtime& runtime);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Primary pointer.
    bool GetPointerDown() const { return primaryDown_; }  // went down this frame
    bool GetPointer() const { return primaryId_ >= 0; }    // held (true in the down frame too)
    bool GetPointerUp() const { return primaryUp_; }       // went up this frame
    // The primary finger's position; after release, where it was last (or where the mouse hovers).
    glm::vec2 GetPointerPosition() const { return pointerPosition_; }
    // Id of the held primary finger, -1 when none; the released one in its up frame.
    int GetPrimaryFingerId() const { return primaryId_ >= 0 ? primaryId_ : releasedPrimaryId_; }

    // Every counted finger this frame, including those that ended this frame.
    const std::vector<Touch>& GetTouches() const { return touches_; }
    int GetTouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;

    bool IsMultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    glm::vec2 GetScreenSize() const { return screenSize_; }
    // Non-positive sizes are refused with an error log line.
    void SetScreenSize(glm::vec2 size);
    // The unobstructed part of the screen (no notch or rounded corners); the full screen unless
    // set. It is clipped to the screen.
    Rect GetSafeArea() const;
    void SetSafeArea(const Rect& area);
    void ResetSafeArea() { safeAreaSet_ = false; }

    void QueueEvent(const PointerEvent& event) { queued_.push_back(event); }
    void AddSource(InputSource* source);
    void RemoveSource(InputSource* source);

    // Whether the program has the player's attention: its window in front and not minimised.
    // Sources queue changes for the next Input stage; SetFocus applies one at once (quitting
    // loses focus before the program ends, so what is kept on backgrounding is saved).
    bool HasFocus() const { return focused_; }
    void QueueFocus(bool focused) { queuedFocus_.push_back(focused); }
    void SetFocus(bool focused);
    // Raised once per actual change, with the new state.
    Event<bool> OnFocusChanged;

    // Raised at each Input stage with the raw events that arrived for that frame (recorders).
    Event<const std::vector<PointerEvent>&> OnFrameEvents;

    void RunStage(FrameStage stage) override;

private:
    void Process(std::vector<PointerEvent> events);
    Touch* Find(int fingerId);
    bool AnyActiveTouch() const;

    Runtime& runtime_;
    std::vector<InputSource*> sources_;
    std::vector<PointerEvent> queued_;
    std::vector<PointerEvent> carried_;
    std::vector<Touch> touches_;
    std::set<int> ignored_;  // fingers not counted (down while multi-touch was off)
    glm::vec2 pointerPosition_{0.0f};
    glm::vec2 screenSize_ = kDefaultScreenSize;
    Rect safeArea_;
    bool safeAreaSet_ = false;
    int primaryId_ = -1;
    int releasedPrimaryId_ = -1;
    bool primaryDown_ = false;
    bool primaryUp_ = false;
    bool multiTouch_ = true;
    bool focused_ = true;
    std::vector<bool> queuedFocus_;
};

}  // namespace Engine
