#include "Scripts/LidoroLevelController.h"

#include "Engine/Content/TypeBuilder.h"

void LidoroLevelController::OnCreate() {
    LevelController::OnCreate();
}

void LidoroLevelController::OnSetupLevel() {
    // The house and pool models arrive with the pool model classes; until then a level plays
    // without them, as it does when the scene has no house holder.
}

ENGINE_CONTENT_TYPE(LidoroLevelController) {
    type.Base<Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory>>();
}
