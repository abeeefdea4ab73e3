#include "Scripts/LidoroLevelController.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(LidoroLevelController) {
    type.Base<Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory>>();
}
