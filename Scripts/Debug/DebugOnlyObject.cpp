/*
 * Ties its scene object to the debug mode: OnStart subscribes and applies the present mode at
 * once, and each DebugModeChanged applies it again.
 */
#include "Scripts/Debug/DebugOnlyObject.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Debug/DebugManager.h"

ENGINE_CONTENT_TYPE(DebugOnlyObject) { type.Base<Engine::Component>(); }

void DebugOnlyObject::OnStart() {
    DebugManager* manager = DebugManager::Instance();
    if (manager == nullptr) return;
    // Drops the listener of an earlier start, so a second one does not subscribe twice.
    if (DebugManager* previous = manager_.Get()) previous->DebugModeChanged.RemoveListeners(this);
    manager_ = manager;
    manager->DebugModeChanged.AddListener([this] { Apply(); }, this);
    Apply();
}

void DebugOnlyObject::OnDestroy() {
    if (DebugManager* manager = manager_.Get()) manager->DebugModeChanged.RemoveListeners(this);
}

void DebugOnlyObject::Apply() {
    const DebugManager* manager = manager_.Get();
    GetSceneObject()->SetActive(manager != nullptr && manager->IsDebugModeOn());
}
