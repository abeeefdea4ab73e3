/*
 * Hands the chosen level and its special flag unchanged to the LidoroLevelController instance;
 * without one it logs an error that names the level, and loads nothing.
 */
#include "Scripts/Debug/LidoroDebugLevelSelector.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Scripts/LidoroLevelController.h"

ENGINE_CONTENT_TYPE(LidoroDebugLevelSelector) { type.Base<Ombrix::Corvel::UI::DebugLevelSelector>(); }

void LidoroDebugLevelSelector::LoadLevel(const Ombrix::Corvel::Levels::Level& level, bool isSpecial) {
    LidoroLevelController* controller = LidoroLevelController::Instance();
    if (controller == nullptr) {
        Engine::Log::Error("No level controller to load " + level.GetName() + " with.", this);
        return;
    }
    controller->LoadLevel(&level, isSpecial);
}
