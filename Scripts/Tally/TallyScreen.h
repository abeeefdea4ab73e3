#pragma once
#include "Corvel/UI/AnimatedCounter.h"
#include "Corvel/UI/PhaseScreen.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Random.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Scripts/Tally/SpriteFlyer.h"
#include "Scripts/Tally/TallyScreenSettings.h"
#include "Scripts/UI/LidoroItemUnlockProgressionUI.h"

namespace Engine {
class ParticleSystem;
}

// The level's end panel: a congratulation, three stars popping in turn, the reward and Claim,
// which becomes pressable only when the whole animation has played. Hidden, everything sits in
// its start state.
class TallyScreen : public Ombrix::Corvel::UI::PhaseScreen {
public:
    Engine::Ref<Engine::CanvasGroup> PanelCanvasGroup;
    Engine::Ref<Engine::Text> TextMessage;
    Engine::Ref<Engine::CanvasGroup> Star1;
    Engine::Ref<Engine::CanvasGroup> Star2;
    Engine::Ref<Engine::CanvasGroup> Star3;
    Engine::Ref<Engine::ParticleSystem> ParticlesConfetti;
    Engine::Ref<Engine::CanvasGroup> ClaimCanvasGroup;
    Engine::Ref<Engine::Button> ClaimButton;
    Engine::Ref<Engine::CanvasGroup> MoneyHolderCanvas;
    Engine::Ref<Ombrix::Corvel::UI::AnimatedCounter> MoneyAnimatedCounter;
    Engine::Ref<SpriteFlyer> MoneySpriteFlyer;
    // Optional: the bar towards the next level reward, refreshed once the panel is up.
    Engine::Ref<LidoroItemUnlockProgressionUI> UnlockProgression;
    Engine::Ref<TallyScreenSettings> settings;
    int moneyCount = 0;

    void Restart();
    void SetMoneyCount(int count);
    void SetLevelEndText();
    void SetButtonsActive();
    Engine::Routine AnimateMoneyFlyingCoroutine();
    // The series' levels with the level being tallied counted as completed, animated.
    void RefreshUnlockProgression();
    void Test();

protected:
    void OnCreate() override;
    Engine::Routine Show() override;
    Engine::Routine Hide() override;

private:
    Engine::Random random_;
};
