#pragma once
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Saga/SagaPhase.h"
#include "Scripts/Saga/SagaScreen.h"

namespace TestSupport {

// Every level opens on the street map, which waits for Tap to start: a test stepping the main
// scene towards a later phase calls this each frame to press it as soon as a player could.
inline void TapToStartOnTheMap() {
    LidoroLevelController* controller = LidoroLevelController::Instance();
    auto* phase = controller ? dynamic_cast<SagaPhase*>(controller->GetCurrentPhase()) : nullptr;
    SagaScreen* screen = phase ? phase->sagaScreen.Get() : nullptr;
    Engine::Button* start = screen ? screen->TapToStartButton.Get() : nullptr;
    // Once: the screen hides as the map's phase exits.
    if (start != nullptr && screen->IsShown() && start->GetSceneObject()->IsActiveInHierarchy()) start->Press();
}

}  // namespace TestSupport
