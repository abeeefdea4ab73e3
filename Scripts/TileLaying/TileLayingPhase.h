#pragma once
#include <memory>

#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/RoutineHandle.h"

class House;
class LidoroTutorialManager;
class PoolController;
class TileLayingScreen;
class TileLayingTool;

// The player picks a tile design and drags the trowel over the floor; reset is offered at the
// first touch, confirm once enough cells are laid. Confirming paints floor and walls and
// completes the phase 1.5 s later. One confirm counts per entry; a reset or leaving the phase
// stops it, so a stale completion never completes another phase.
class TileLayingPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    static constexpr const char* kTileLocked = "Tile locked!";

    void InjectFromBB() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnConfirm();
    void OnReset();
    Engine::Routine ConfirmCoroutine();
    void OnTileSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void OnLockedTileSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void HandleStartInteract();
    void HandleStopInteract();
    void ShowReset();
    void ShowConfirm();

    bool IsResetShown() const { return isResetShown; }
    bool IsConfirmShown() const { return isConfirmShown; }
    bool IsConfirming() const { return confirming.IsRunning(); }

protected:
    void OnDestroy() override { RemoveAllListeners(); }

private:
    void StopConfirming();

    Engine::Ref<TileLayingTool> tileLayingTool;
    Engine::Ref<PoolController> poolController;
    Engine::Ref<TileLayingScreen> tileLayingScreen;
    Engine::Ref<House> house;
    Engine::Ref<LidoroTutorialManager> tutorialManager;
    bool isResetShown = false;
    bool isConfirmShown = false;
    Engine::RoutineHandle confirming;
    // The design's asset stays loaded while its texture is the brush's paint.
    std::shared_ptr<Engine::Object> chosenTile;
};
