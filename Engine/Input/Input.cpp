/*
 * Turns queued raw pointer events into touch state that holds for a frame. At the Input stage
 * RunStage pumps the sources, announces the new events, passes them to Process and then applies
 * queued focus changes. Process first ages the touches of the last frame, then replays carried
 * events ahead of new ones, carrying over again what would give a finger a second phase change.
 * The object registers itself with the runtime and unregisters on destruction, so the runtime must
 * outlive it.
 */
#include "Engine/Input/Input.h"

#include <algorithm>
#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/InputSource.h"

#include <glm/common.hpp>

namespace Engine {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "Began";
        case TouchPhase::Moved: return "Moved";
        case TouchPhase::Stationary: return "Stationary";
        case TouchPhase::Ended: return "Ended";
        case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}

Input::Input(Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(FrameStage::Input, this); }

Input::~Input() { runtime_.RemoveSystem(this); }

// The result points into touches_, so it must not be kept past the next Input stage, which adds
// and erases entries.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

// Casting const away is allowed because the touch belongs to this non-const object.
Touch* Input::Find(int fingerId) { return const_cast<Touch*>(std::as_const(*this).FindTouch(fingerId)); }

bool Input::AnyActiveTouch() const {
    return std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) { return t.IsActive(); });
}

void Input::SetScreenSize(glm::vec2 size) {
    // Phrased as a negated test so that NaN is refused too: every comparison with it is false.
    if (!(size.x > 0.0f && size.y > 0.0f)) {
        Log::Error("Screen size " + std::to_string(size.x) + " x " + std::to_string(size.y) + " is not positive; kept the old size");
        return;
    }
    screenSize_ = size;
}

Rect Input::GetSafeArea() const {
    if (!safeAreaSet_) return {0.0f, 0.0f, screenSize_.x, screenSize_.y};
    // Clipped on each read rather than when set, so a later change of screen size is taken into
    // account.
    const glm::vec2 mn = glm::clamp(safeArea_.Min(), glm::vec2(0.0f), screenSize_);
    const glm::vec2 mx = glm::clamp(safeArea_.Max(), glm::vec2(0.0f), screenSize_);
    return Rect::MinMax(mn, mx);
}

void Input::SetSafeArea(const Rect& area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

void Input::AddSource(InputSource* source) {
    // Null is ignored, and so is a source already in the list, which would otherwise be pumped
    // twice a frame.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void Input::RemoveSource(InputSource* source) { std::erase(sources_, source); }

void Input::RunStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    // Copy: a source may remove itself when it runs out.
    for (InputSource* s : std::vector<InputSource*>(sources_)) s->Pump(*this);
    std::vector<PointerEvent> events;
    // Emptied before listeners run, so an event that a listener queues waits for the next frame.
    events.swap(queued_);
    if (!events.empty()) OnFrameEvents.Invoke(events);
    Process(std::move(events));
    std::vector<bool> focus;
    focus.swap(queuedFocus_);
    // Applied one by one, so a loss and a regain within one frame raise both changes. Listeners
    // already see this frame's touches.
    for (const bool f : focus) SetFocus(f);
}

void Input::SetFocus(bool focused) {
    if (focused == focused_) return;
    // Stored before the event is raised, so listeners that call HasFocus get the new state.
    focused_ = focused;
    OnFocusChanged.Invoke(focused);
}

void Input::Process(std::vector<PointerEvent> events) {
    // Finished touches stayed in the list for one frame so that readers could see them end; now
    // they go.
    std::erase_if(touches_, [](const Touch& t) { return !t.IsActive(); });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    primaryDown_ = primaryUp_ = false;
    releasedPrimaryId_ = -1;

    // Tested here rather than in the setter, so switching multi-touch off in mid-frame does not
    // disturb that frame's readings.
    if (!multiTouch_) {
        for (Touch& t : touches_) {
            if (t.fingerId != primaryId_) {
                t.phase = TouchPhase::Canceled;
                ignored_.insert(t.fingerId);
            }
        }
    }

    std::vector<PointerEvent> all;
    // The swap also empties carried_, which the loop below refills for the next frame. Carried
    // events are older, so they go first.
    all.swap(carried_);
    all.insert(all.end(), events.begin(), events.end());
    std::set<int> waiting;  // fingers that already changed phase this frame
    for (const PointerEvent& e : all) {
        // Once one event of a finger is carried, its later ones must be too, or a new down could
        // overtake the up before it.
        if (waiting.count(e.fingerId)) {
            carried_.push_back(e);
            continue;
        }
        if (e.type == PointerEventType::Hover) {
            // Hovering moves the pointer only while no primary finger is held.
            if (primaryId_ < 0) pointerPosition_ = e.position;
            continue;
        }
        Touch* t = Find(e.fingerId);
        switch (e.type) {
            case PointerEventType::Down:
                // The finger was released in this same frame and its entry still shows that, so
                // the new press waits until the entry is gone.
                if (t && !t->IsActive()) {
                    waiting.insert(e.fingerId);
                    carried_.push_back(e);
                } else if (t) {
                    // A second down for a held finger: it can only have moved.
                    t->deltaPosition += e.position - t->position;
                    t->position = e.position;
                } else if (!multiTouch_ && AnyActiveTouch()) {
                    ignored_.insert(e.fingerId);
                } else {
                    ignored_.erase(e.fingerId);
                    touches_.push_back({e.fingerId, e.position, glm::vec2(0.0f), TouchPhase::Began});
                    // Only a new down can become primary: when the primary finger lifts, others
                    // still held are not promoted.
                    if (primaryId_ < 0) {
                        primaryId_ = e.fingerId;
                        primaryDown_ = true;
                        pointerPosition_ = e.position;
                    }
                }
                break;
            case PointerEventType::Move:
                if (!t || !t->IsActive()) break;
                // Deltas add up over the frame: moves from x = 10 to 14 and then to 20 give 10 in
                // total.
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                // A touch that began this frame keeps Began, so its down is not hidden by a move.
                if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                if (e.fingerId == primaryId_) pointerPosition_ = e.position;
                break;
            case PointerEventType::Up:
            case PointerEventType::Cancel:
                if (!t) {
                    // A finger that was never counted has no touch; its release only ends the
                    // ignoring.
                    ignored_.erase(e.fingerId);
                    break;
                }
                if (!t->IsActive()) break;
                // For a down, move and up in one frame, the first two apply now and the up is
                // carried. In the next frame the touch has become Stationary, so the up ends it.
                if (t->phase == TouchPhase::Began) {
                    waiting.insert(e.fingerId);
                    carried_.push_back(e);
                    break;
                }
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
                t->phase = e.type == PointerEventType::Up ? TouchPhase::Ended : TouchPhase::Canceled;
                if (e.fingerId == primaryId_) {
                    pointerPosition_ = e.position;
                    primaryUp_ = true;
                    // The id is kept for readers in the up frame, while clearing primaryId_ at
                    // once lets another finger's down later in this batch become primary.
                    releasedPrimaryId_ = primaryId_;
                    primaryId_ = -1;
                }
                break;
            case PointerEventType::Hover:
                break;
        }
    }
}

}  // namespace Engine
