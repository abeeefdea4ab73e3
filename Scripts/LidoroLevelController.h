#pragma once
#include <string>
#include <vector>

#include "Corvel/Levels/LevelController.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevel.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/PoolObject.h"

// The game's level controller.
class LidoroLevelController : public Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory> {
public:
    // The names of the phase objects that play in runner levels besides the runner's own set-up
    // and play phases; every other phase (the building work) is left out there, and the runner's
    // phases are left out of every other level.
    std::vector<std::string> KeptInRunnerLevels;

protected:
    bool IsPhaseLeftOut(const Ombrix::Corvel::Levels::BasePhase& phase) const override;
    void OnCreate() override;
    // Places the level's house and pool models below the house holder.
    void OnSetupLevel() override;
    // Loads the next level's house and pool ahead, one a frame, so that its set-up finds them.
    void OnUnusedAssetsUnloaded() override;

private:
    Engine::Routine PreloadNextLevel();
    // Reads what the asset at `location` loaded along with it last time, one file a frame.
    Engine::Routine ReadAheadDependencies(std::string location);

    // Held for the level's play: the blackboard keeps only weak references, and unused assets
    // are released a frame after each set-up.
    std::shared_ptr<House> currentHouse;
    std::shared_ptr<PoolObject> currentPool;
    // The next level's, held until its set-up takes them.
    std::shared_ptr<House> nextHouse;
    std::shared_ptr<PoolObject> nextPool;
    Engine::RoutineHandle preload_;
    // What the read-ahead took, held until the asset that needs it is loaded.
    std::vector<std::shared_ptr<Engine::Object>> readAhead_;
};
