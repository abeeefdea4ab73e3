#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Scene;

// A scene load or unload spread over frames. Routines wait on it with
// WaitUntil([op] { return op->IsDone(); }).
class SceneOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    // The loaded scene once done (null for unloads and failed loads).
    Scene* GetScene() const { return scene_.Get(); }
    // Raised once, in the frame the operation finishes.
    VoidEvent Completed;

private:
    friend class SceneLoader;
    void Finish() {
        progress_ = 1.0f;
        done_ = true;
        Completed.Invoke();
    }
    float progress_ = 0.0f;
    bool done_ = false;
    Ref<Scene> scene_;
};

}  // namespace Engine
