/*
 * Copies the main camera's viewing direction and up vector into the object's rotation, so it stays
 * parallel to the screen instead of turning towards the camera's position.
 */
#include "Scripts/SceneEffects/Billboard.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"

ENGINE_CONTENT_TYPE(Billboard) { type.Base<Engine::Component>(); }

void Billboard::OnAfterUpdates() {
    const Engine::Camera* camera = mainCamera.Get();
    if (camera == nullptr) return;
    const Engine::Transform* view = camera->GetTransform();
    GetTransform()->SetRotation(Engine::Rotation::LookRotation(view->Forward(), view->Up()));
}
