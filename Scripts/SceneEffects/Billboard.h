#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"

// Faces the way the main camera looks, after every update of the frame.
class Billboard : public Engine::Component {
protected:
    void OnStart() override { mainCamera = Engine::Camera::GetMain(); }
    void OnAfterUpdates() override;

private:
    Engine::Ref<Engine::Camera> mainCamera;
};
