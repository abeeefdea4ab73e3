#pragma once
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Core/Ref.h"

class LidoroTutorialManager;
class SagaScreen;
class SagaTool;
class SagaTruck;

// The street map at the start of every level: the truck drives to the level's house, the
// customer's request pops up, and Tap to start begins the level. The shop button shows from the
// second level on; its hint on the second.
class SagaPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    Engine::Ref<SagaScreen> sagaScreen;
    Engine::Ref<SagaTool> sagaTool;
    Engine::Ref<SagaTruck> sagaTruck;
    Engine::Ref<LidoroTutorialManager> tutorialManager;

    void InjectFromBB() override;
    void OnPhaseReset() override;
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

    void AddListeners();
    void RemoveAllListeners();
    void OnTapToStartButton() { CompletePhase(); }
    void OnAlbumButton() {}
    void OnShopButton();
    void HandleShopOnboarding();
    void SetCustomerAndPoolIcons();
    void ShowCustomerPopup();

private:
    int CurrentGlobalLevelIndex() const;
    bool listening_ = false;
};
