#pragma once
#include "Corvel/Levels/LevelController.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/PoolObject.h"

// The game's level controller.
class LidoroLevelController : public Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory> {
protected:
    void OnCreate() override;
    // Places the level's house and pool models below the house holder.
    void OnSetupLevel() override;

private:
    // Held for the level's play: the blackboard keeps only weak references, and the set-up
    // releases unused assets right after placing.
    std::shared_ptr<House> currentHouse;
    std::shared_ptr<PoolObject> currentPool;
};
