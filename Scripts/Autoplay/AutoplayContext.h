#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec2.hpp>

#include "Engine/Core/Ref.h"

#include "Engine/Math/Random.h"
#include "Scripts/Autoplay/AutoplayFinger.h"

namespace Engine {
struct Bounds;
class Runtime;
class SceneObject;
}  // namespace Engine
namespace Ombrix::Corvel::Levels {
class BasePhase;
class ILevelController;
}  // namespace Ombrix::Corvel::Levels
namespace Ombrix::Kerno::BB {
class Blackboard;
}  // namespace Ombrix::Kerno::BB

// What a strategy sees: the finger, the bot's seeded random numbers, the game time, the level
// controller and current phase (to read, never to drive), and the UI tap helper.
class AutoplayContext {
public:
    AutoplayContext(Engine::Runtime& runtime, AutoplayFinger& finger, Engine::Random& random)
        : runtime_(runtime), finger_(finger), random_(random) {}

    AutoplayFinger& Finger() { return finger_; }
    Engine::Random& Random() { return random_; }
    Engine::Runtime& Runtime() { return runtime_; }
    double Now() const;
    Ombrix::Corvel::Levels::ILevelController* Controller() const { return controller_; }
    Ombrix::Corvel::Levels::BasePhase* Phase() const { return phase_; }
    // The level's blackboard, or null between levels.
    Ombrix::Kerno::BB::Blackboard* LevelBoard() const;

    // Taps the shown, interactable button (or raycast target) named `objectName` at the point
    // given as a share of its rectangle (the centre by default), when the event system picks it
    // there: logs "Autoplay: tap <object> at (x, y)" and sends the finger. False, and no tap,
    // when there is no such element or something else would take the tap.
    bool TapUI(const std::string& objectName, glm::vec2 share = {0.5f, 0.5f});
    // The element is shown and the event system picks it at that point.
    bool CanTapUI(const std::string& objectName, glm::vec2 share = {0.5f, 0.5f}) const;
    // The same for one given element, for elements that share a name (a list's buttons).
    bool TapUI(Engine::SceneObject* object, glm::vec2 share = {0.5f, 0.5f});
    bool CanTapUI(const Engine::SceneObject* object, glm::vec2 share = {0.5f, 0.5f}) const;
    // The screen box over the corners of `bounds` taken at height `y` (a floor, a lawn, a tool's
    // moving plane); false when a corner is behind the camera or there is no camera.
    static bool ScreenBoxAt(const Engine::Bounds& bounds, float y, glm::vec2& lo, glm::vec2& hi);
    // The centre of a selector strip's button on screen, once each listed panel rests at its shown
    // height (a strip still sliding in moves its buttons) and the button is well inside the screen.
    bool StripButtonAt(const Engine::SceneObject* button, std::initializer_list<std::pair<const Engine::SceneObject*, float>> resting,
                       glm::vec2& at) const;
    // True the first time a key is asked for in the run: for a one-off task inside a strategy that
    // is made afresh for every phase.
    bool FirstTime(const std::string& key) { return done_.insert(key).second; }
    // An active object of the loaded scenes with that name, or null. The last one found for a
    // name is kept and checked first, so a strategy asking every frame does not search the
    // scenes every frame.
    Engine::SceneObject* Find(const std::string& objectName) const;

    void SetLevel(Ombrix::Corvel::Levels::ILevelController* controller, Ombrix::Corvel::Levels::BasePhase* phase) {
        controller_ = controller;
        phase_ = phase;
    }

private:
    bool Locate(const std::string& objectName, glm::vec2 share, glm::vec2& screen) const;
    bool Locate(const Engine::SceneObject* object, glm::vec2 share, glm::vec2& screen) const;

    Engine::Runtime& runtime_;
    AutoplayFinger& finger_;
    Engine::Random& random_;
    Ombrix::Corvel::Levels::ILevelController* controller_ = nullptr;
    Ombrix::Corvel::Levels::BasePhase* phase_ = nullptr;
    mutable std::unordered_map<std::string, Engine::Ref<Engine::SceneObject>> found_;
    std::unordered_set<std::string> done_;
};
