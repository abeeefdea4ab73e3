/*
 * Turns object names and world bounds into screen points and queues taps on them for the synthetic
 * finger. Find resolves a name to an active object, Locate computes a point on it and confirms by
 * picking that a press there would reach it, and TapUI hands that point to the finger with a check
 * to run on arrival. CanTapUI makes the same test without queuing a gesture. Names found are
 * remembered in found_ between calls.
 */
#include "Scripts/Autoplay/AutoplayContext.h"

#include "Engine/Input/Input.h"

#include <cmath>
#include <cstdio>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Kerno/BB/Blackboard.h"

namespace {

// Searches depth first, parent before children, and returns the first match. An inactive object
// ends the search of its whole subtree.
Engine::SceneObject* FindActive(Engine::SceneObject* o, const std::string& name) {
    if (o == nullptr || !o->IsActiveInHierarchy()) return nullptr;
    if (o->GetName() == name) return o;
    for (std::size_t i = 0; i < o->GetChildCount(); ++i) {
        if (Engine::SceneObject* found = FindActive(o->GetChild(i), name)) return found;
    }
    return nullptr;
}

// The button that a hit on `hit` reaches: its own, or one above it.
const Engine::SceneObject* Receiver(const Engine::SceneObject* hit) {
    // Climbs to the nearest Button so that a hit on a label inside a button counts as a hit on
    // that button. Without a Button on the way up, the hit object stands for itself and matches
    // only itself.
    for (const Engine::SceneObject* o = hit; o != nullptr;) {
        if (o->GetComponent<Engine::Button>() != nullptr) return o;
        const Engine::Transform* parent = o->GetTransform()->GetParent();
        o = parent ? parent->GetSceneObject() : nullptr;
    }
    return hit;
}

}  // namespace

Ombrix::Kerno::BB::Blackboard* AutoplayContext::LevelBoard() const {
    return controller_ != nullptr ? &controller_->GetLevelBlackboard() : nullptr;
}

double AutoplayContext::Now() const { return runtime_.GetTime().time; }

Engine::SceneObject* AutoplayContext::Find(const std::string& objectName) const {
    // A new name gets an empty entry here, and the reference lets the search result be stored in
    // place.
    Engine::Ref<Engine::SceneObject>& cached = found_[objectName];
    // A remembered object is used only while it is alive, active and still bears the name;
    // otherwise the scenes are searched again. Misses are not remembered, so an object that
    // appears later is found.
    if (Engine::SceneObject* o = cached.Get(); o && !o->IsDestroyed() && o->IsActiveInHierarchy() && o->GetName() == objectName) return o;
    cached = nullptr;
    for (Engine::Scene* scene : runtime_.GetScenes().GetLoadedScenes()) {
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i) {
            if (Engine::SceneObject* found = FindActive(scene->GetRoot(i), objectName)) {
                cached = found;
                return found;
            }
        }
    }
    return nullptr;
}

bool AutoplayContext::Locate(const std::string& objectName, glm::vec2 share, glm::vec2& screen) const {
    return Locate(Find(objectName), share, screen);
}

bool AutoplayContext::Locate(const Engine::SceneObject* object, glm::vec2 share, glm::vec2& screen) const {
    if (object == nullptr || object->IsDestroyed() || !object->IsActiveInHierarchy()) return false;
    auto* rect = object->GetComponent<Engine::RectTransform>();
    auto* graphic = object->GetComponent<Engine::Graphic>();
    if (rect == nullptr || graphic == nullptr || !graphic->IsActiveAndEnabled()) return false;
    // A button that is disabled or not interactable is refused; an object without a Button may
    // still pass as a plain graphic.
    if (auto* button = object->GetComponent<Engine::Button>(); button && (!button->IsActiveAndEnabled() || !button->IsInteractable())) return false;
    Engine::Canvas* canvas = graphic->GetCanvas();
    if (canvas == nullptr) return false;
    const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    // The share runs along the rect's own edges, so it also holds for a rotated rect: (0, 0) is
    // the bottom-left corner and (0.5, 0.5) the centre. With the bottom-left at (100, 200), a
    // width of 300 and a height of 80, a share of (0.5, 0.25) gives (250, 220).
    const glm::vec3 world = corners[0] + (corners[3] - corners[0]) * share.x + (corners[1] - corners[0]) * share.y;
    screen = Engine::RectTransformUtility::WorldToScreenPoint(canvas->GetEffectiveCamera(), world);
    // A control slid off the screen is still picked there, but no finger reaches it.
    const glm::vec2 size = runtime_.GetService<Engine::Input>().GetScreenSize();
    if (screen.x < 0.0f || screen.y < 0.0f || screen.x >= size.x || screen.y >= size.y) return false;
    Engine::EventSystem* events = Engine::EventSystem::Current();
    const Engine::SceneObject* picked = events ? events->Pick(screen) : nullptr;
    // Comparing receivers rejects a control covered by something else, because the pick then
    // returns the cover. Without an event system nothing is picked, and the object counts as
    // unreachable.
    return picked != nullptr && Receiver(picked) == Receiver(object);
}

// Projects the four corners of the bounds' footprint, all at height y, and returns the screen
// rectangle around them in lo and hi. The result is usable only when true is returned, since a
// corner behind the camera ends the loop with the box half built.
bool AutoplayContext::ScreenBoxAt(const Engine::Bounds& bounds, float y, glm::vec2& lo, glm::vec2& hi) {
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (camera == nullptr) return false;
    // Starts inside out, so the first corner projected replaces both limits.
    lo = glm::vec2(1e9f), hi = glm::vec2(-1e9f);
    for (float x : {bounds.GetMin().x, bounds.GetMax().x}) {
        for (float z : {bounds.GetMin().z, bounds.GetMax().z}) {
            const glm::vec3 s = camera->WorldToScreenPoint({x, y, z});
            if (s.z <= 0.0f) return false;  // behind the camera
            lo = glm::min(lo, glm::vec2(s)), hi = glm::max(hi, glm::vec2(s));
        }
    }
    return true;
}

// Gives the screen centre of a button once every listed panel rests at its shown height. Unlike
// Locate it does no pick, so it does not tell whether something covers the button. The point may
// be written even when the result is false.
bool AutoplayContext::StripButtonAt(const Engine::SceneObject* button,
                                    std::initializer_list<std::pair<const Engine::SceneObject*, float>> resting, glm::vec2& at) const {
    auto* rect = button != nullptr ? button->GetComponent<Engine::RectTransform>() : nullptr;
    Engine::Canvas* canvas = rect != nullptr ? button->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (rect == nullptr || canvas == nullptr) return false;
    for (const auto& [panel, shownY] : resting) {
        auto* r = panel != nullptr ? panel->GetComponent<Engine::RectTransform>() : nullptr;
        // Within one unit counts as at rest: for a shown height of 120, a panel at 119.2 passes
        // and one still sliding at 118 does not.
        if (r == nullptr || std::abs(r->GetAnchoredPosition().y - shownY) > 1.0f) return false;
    }
    const auto corners = rect->GetWorldCorners();
    at = Engine::RectTransformUtility::WorldToScreenPoint(canvas->GetEffectiveCamera(), (corners[0] + corners[2]) * 0.5f);
    const glm::vec2 screen = runtime_.GetService<Engine::Input>().GetScreenSize();
    // Keeps the centre more than 40 pixels from the left and right edges: on a screen 1080 wide, x
    // must lie between 40 and 1040. Vertically it only has to be on the screen.
    return at.x > 40.0f && at.x < screen.x - 40.0f && at.y > 0.0f && at.y < screen.y;
}

bool AutoplayContext::CanTapUI(const std::string& objectName, glm::vec2 share) const {
    glm::vec2 screen;
    return Locate(objectName, share, screen);
}

bool AutoplayContext::TapUI(const std::string& objectName, glm::vec2 share) {
    glm::vec2 screen;
    if (!Locate(objectName, share, screen)) return false;
    // Rounded to whole pixels, so the logged coordinates are exactly those given to the finger.
    const glm::vec2 at(std::round(screen.x), std::round(screen.y));
    // The callback runs after this method has returned, so the name, share and point are captured
    // by value. Locate looks the name up again, so another object of that name may satisfy the
    // check.
    finger_.TapAt(at, [this, objectName, share, at] {
        // Checked again on arrival: the UI may have changed on the way.
        glm::vec2 now;
        if (!Locate(objectName, share, now)) return false;
        char line[160];
        std::snprintf(line, sizeof line, "Autoplay: tap %s at (%.0f, %.0f)", objectName.c_str(), at.x, at.y);
        Engine::Log::Info(line);
        return true;
    });
    // True means the tap was handed to the finger, not that it has landed.
    return true;
}

bool AutoplayContext::CanTapUI(const Engine::SceneObject* object, glm::vec2 share) const {
    glm::vec2 screen;
    return Locate(object, share, screen);
}

bool AutoplayContext::TapUI(Engine::SceneObject* object, glm::vec2 share) {
    glm::vec2 screen;
    if (!Locate(object, share, screen)) return false;
    const glm::vec2 at(std::round(screen.x), std::round(screen.y));
    // Held as a Ref because the object may be destroyed while the finger is on its way; the Ref
    // then yields null, which Locate refuses. This check stays with the one object and does not
    // search by name.
    const Engine::Ref<Engine::SceneObject> target(object);
    finger_.TapAt(at, [this, target, share, at] {
        glm::vec2 now;
        if (!Locate(target.Get(), share, now)) return false;
        char line[160];
        std::snprintf(line, sizeof line, "Autoplay: tap %s at (%.0f, %.0f)", target->GetName().c_str(), at.x, at.y);
        Engine::Log::Info(line);
        return true;
    });
    return true;
}
