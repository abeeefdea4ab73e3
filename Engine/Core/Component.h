#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

namespace Engine {

class LoadContext;
class SceneObject;
class Transform;
struct RoutineTask;

// A component on a scene object.
//
// Lifecycle contract, in order:
// 1. OnCreate: when added to an object active in the hierarchy, or the first time its object
//    becomes active. Runs once.
// 2. OnEnable: after OnCreate when component and object are active, and at each reactivation.
// 3. OnStart: once, before the first OnUpdate, in the next frame step after the first OnEnable.
// 4. OnUpdate each frame; then routines resume; then tweens advance; then OnAfterUpdates.
// 5. OnDisable: when the component or its object is switched off, and before destruction.
// 6. OnDestroy: when destroyed, only if OnCreate ran. Destroy is deferred to the end of the frame.
// Routines started on a component stop when its object is deactivated or it is destroyed.
class Component : public Object {
public:
    Component();
    ~Component() override;

    SceneObject* GetSceneObject() const { return owner_; }
    Transform* GetTransform() const;

    // The enabled flag; switching it runs OnEnable/OnDisable when the object is active.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while OnEnable has run and OnDisable has not (component and object both active).
    bool IsActiveAndEnabled() const { return enabledHookActive_; }
    bool HasStarted() const { return started_; }
    bool HasCreated() const { return created_; }

    // Routines: runs the routine at once up to its first suspension. Starting on a component
    // whose object is inactive logs an error and starts nothing.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;

    // Makes a component of class T. A class that declares neither OnUpdate nor OnAfterUpdates
    // (itself or through a base below Component) is never visited by the per-frame passes.
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->visitsFrames_ = DeclaresFrameHook<T>();
        return c;
    }
    bool VisitsFrames() const { return visitsFrames_; }

    // Called by the loader once every reference of the file is resolved, for problems that only
    // show between fields (two meshes that must match); report each through ctx.Error under
    // `path`, so the file's load and --check-content list it. The component has not been created.
    virtual void CheckContent(LoadContext& ctx, const std::string& path) const {
        (void)ctx;
        (void)path;
    }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnAfterUpdates() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Components that cannot be switched off (the transform) return false.
    virtual bool CanBeDisabled() const { return true; }

private:
    // Naming an override through T yields a member of T's own (or it is out of reach when
    // declared protected or private there); only Component's own is reached as itself.
    template <class T>
    static constexpr bool DeclaresFrameHook() {
        bool update = true, after = true;
        if constexpr (requires { &T::OnUpdate; }) update = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        if constexpr (requires { &T::OnAfterUpdates; })
            after = !std::is_same_v<decltype(&T::OnAfterUpdates), void (Component::*)()>;
        return update || after;
    }

    friend class SceneObject;
    enum class Hook { Create, Enable, Start, Update, AfterUpdates, Disable, Destroy };
    // Calls the hook; an exception it throws is logged against this component and the frame goes on.
    void RunHook(Hook hook);

    friend class Lifecycle;
    friend class Runtime;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool enabledHookActive_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int updateSlot_ = -1;
    bool visitsFrames_ = true;
    // The routines started on this component, oldest first (kept by the scheduler).
    RoutineTask* firstRoutine_ = nullptr;
    RoutineTask* lastRoutine_ = nullptr;
};

}  // namespace Engine

#include "Engine/Core/SceneObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
