/*
 * Connects a component to the runtime: enabling goes through Lifecycle, routines go to the
 * scheduler, and lifecycle hooks run through RunHook, which logs a std::exception thrown by one.
 * The owner may be null, in which case there is no transform and log messages use the component's
 * own name.
 */
#include "Engine/Core/Component.h"

#include <exception>
#include <string>

#include "Engine/Core/Lifecycle.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

Component::Component() = default;

Component::~Component() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        // A negative slot means the component is not registered for updates. Routines are stopped
        // in either case, so that none goes on with a dead owner.
        if (updateSlot_ >= 0) rt->UnregisterUpdate(*this);
        rt->GetRoutines().StopAllOwnedBy(this);
    }
}

Transform* Component::GetTransform() const { return owner_ ? owner_->GetTransform() : nullptr; }

void Component::SetEnabled(bool enabled) { Lifecycle::SetComponentEnabled(*this, enabled); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr || !owner_->IsActiveInHierarchy() || IsDestroyed()) {
        Log::Error("Routine couldn't be started because the scene object '" + (owner_ ? owner_->GetName() : GetName()) +
                       "' is inactive",
                   this);
        // An empty handle; the routine passed in is dropped without being started.
        return {};
    }
    return Runtime::Current().GetRoutines().Start(this, std::move(routine));
}

void Component::RunHook(Hook hook) {
    // Indexed by the Hook value, so the order must follow the enum: Hook::Start is 2 and gives
    // OnStart.
    static constexpr const char* kNames[] = {"OnCreate", "OnEnable", "OnStart", "OnUpdate",
                                             "OnAfterUpdates", "OnDisable", "OnDestroy"};
    try {
        switch (hook) {
            case Hook::Create: OnCreate(); break;
            case Hook::Enable: OnEnable(); break;
            case Hook::Start: OnStart(); break;
            case Hook::Update: OnUpdate(); break;
            case Hook::AfterUpdates: OnAfterUpdates(); break;
            case Hook::Disable: OnDisable(); break;
            case Hook::Destroy: OnDestroy(); break;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + kNames[static_cast<int>(hook)] + " of '" +
                       (owner_ ? owner_->GetName() : GetName()) + "': " + e.what(),
                   this);
    }
}

void Component::StopRoutine(RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->GetRoutines().StopAllOwnedBy(this);
}

}  // namespace Engine
