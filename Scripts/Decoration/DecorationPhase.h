#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"

class DecorationScreen;
class DecorationTargetGroup;
class DecorationTool;
class House;
class HouseController;
class LidoroLevel;
class LidoroTutorialManager;

// The player picks decorations in the pool and yard tabs and places them at the house's free
// places; erase takes placed ones away. Confirm shows from the eighth placed decoration on, or
// as soon as neither tab offers anything more (a yard with fewer places could not end otherwise).
// Leaving the phase takes the ghosts and erase marks away and switches the tool off; placed
// decorations stay until the house goes.
class DecorationPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    static constexpr const char* kDecorationLocked = "Decoration locked!";
    static constexpr int kPlacedForConfirm = 8;

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnDecorationSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void OnLockedDecorationSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void OnTabChanged();
    void OnReset();
    void OnDecorationPlaced();
    void OnDecorationErased();
    void OnConfirm();

    int DecorationsPlaced() const { return decorationsPlaced; }
    bool IsConfirmShown() const { return confirmShown; }

protected:
    void OnDestroy() override { RemoveAllListeners(); }

private:
    void ShowConfirm();
    void HideConfirm();
    // Confirm when there is nothing more to place, however few were placed.
    void ShowConfirmIfNothingLeft();

    Engine::Ref<House> house;
    Engine::Ref<HouseController> houseController;
    Engine::Ref<DecorationScreen> decorationScreen;
    Engine::Ref<DecorationTool> decorationTool;
    Engine::Ref<DecorationTargetGroup> decorationTargetGroup;
    Engine::Ref<LidoroLevel> lidoroLevel;
    Engine::Ref<LidoroTutorialManager> tutorialManager;
    int decorationsPlaced = 0;
    bool confirmShown = false;
    bool entered = false;
};
