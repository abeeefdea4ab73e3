#pragma once
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"

namespace Engine {
class SceneObject;
}

namespace Ombrix::Kerno::LocalNotifications {
class PendingNotification;
}

// The game's side of reminders: when the main scene starts it (re)schedules the retention
// reminders, and a notification that comes due while the game is played shows as a toast at the
// top of the screen.
class LidoroNotifications : public Engine::Component {
public:
    float toastSeconds = 3.0f;  // real seconds the toast stays

    // The toast on screen, if any (tests).
    Engine::SceneObject* GetToast() const { return toast.Get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void ShowToast(const Ombrix::Kerno::LocalNotifications::PendingNotification& entry);
    Engine::Routine HideToastCoroutine(Engine::Ref<Engine::SceneObject> shown);

    Engine::Ref<Engine::SceneObject> toast;
};
