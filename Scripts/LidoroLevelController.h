#pragma once
#include "Corvel/Levels/LevelController.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevel.h"

// The game's level controller.
class LidoroLevelController : public Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory> {
protected:
    void OnCreate() override;
    // Places the level's house and pool models below the house holder.
    void OnSetupLevel() override;
};
