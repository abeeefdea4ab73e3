#pragma once
#include <memory>

#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

class EdgeMakingScreen;
class EdgeMakingTilesProperties;
class House;
class HouseController;
class LidoroTutorialManager;

// The player picks an edge style in the strip; the stones fall round the rim in waves. The
// confirm button slides in after the first unlocked choice; confirming snaps the stones into
// place and completes the phase, once per entry.
class EdgeMakingPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    static constexpr const char* kLocked = "Locked!";
    static inline Engine::Event<> OnPhaseCompleted;

    void InjectFromBB() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;
    // A skipped phase still leaves a finished rim: the first owned style (or the stones' own
    // material when none is owned), every stone in place.
    void OnSkip() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnEdgeTilesSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void OnLockedEdgeTilesSelected(const Ombrix::Corvel::UI::DisplayableSelectorData& item);
    void OnConfirm();
    void OnEdgeTilesPlaced();

    bool GetInitialSelectionMade() const { return initialSelectionMade; }
    // The edge style the item addresses; null after an error naming the item.
    static std::shared_ptr<EdgeMakingTilesProperties> LoadStyle(const Ombrix::Corvel::UI::DisplayableSelectorData& item,
                                                                const Engine::Object* context);
    // The first owned style of the edge collection, in collection order; null when none.
    static std::shared_ptr<EdgeMakingTilesProperties> FirstOwnedStyle(const Engine::Object* context);

protected:
    void OnDestroy() override { RemoveAllListeners(); }

private:
    Engine::Ref<House> house;
    Engine::Ref<HouseController> houseController;
    Engine::Ref<EdgeMakingScreen> edgeMakingScreen;
    Engine::Ref<LidoroTutorialManager> tutorialManager;
    bool initialSelectionMade = false;
    bool confirmed = false;
    // The style stays loaded while its material is on the stones.
    std::shared_ptr<EdgeMakingTilesProperties> chosenStyle;
};
