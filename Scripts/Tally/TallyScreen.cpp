/*
 * Plays the end-of-level panel as one tween sequence and resets it to a hidden state. Restart sets
 * that state, Show builds the sequence that leads out of it, and the sequence's last callback
 * makes Claim pressable. The owning phase sets the text and reward amount, which Restart leaves
 * alone, and later awaits the coin flight through this screen. Parts that are not set are skipped,
 * so the rest still plays.
 */
#include "Scripts/Tally/TallyScreen.h"

#include <string>
#include <utility>

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/CompositeFormat.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/LidoroLevelController.h"

ENGINE_CONTENT_TYPE(TallyScreenSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<TallyScreenSettings>>()
        .Field("textAnimationDuration", &TallyScreenSettings::textAnimationDuration)
        .Field("panelAnimationDuration", &TallyScreenSettings::panelAnimationDuration)
        .Field("buttonsAnimationDuration", &TallyScreenSettings::buttonsAnimationDuration)
        .Field("starsAnimationDuration", &TallyScreenSettings::starsAnimationDuration)
        .Field("moneyHolderAnimationDuration", &TallyScreenSettings::moneyHolderAnimationDuration)
        .Field("levelEndTextList", &TallyScreenSettings::levelEndTextList);
}

ENGINE_CONTENT_TYPE(TallyScreen) {
    type.Base<Ombrix::Corvel::UI::PhaseScreen>()
        .Field("PanelCanvasGroup", &TallyScreen::PanelCanvasGroup)
        .Field("TextMessage", &TallyScreen::TextMessage)
        .Field("Star1", &TallyScreen::Star1)
        .Field("Star2", &TallyScreen::Star2)
        .Field("Star3", &TallyScreen::Star3)
        .Field("ParticlesConfetti", &TallyScreen::ParticlesConfetti)
        .Field("ClaimCanvasGroup", &TallyScreen::ClaimCanvasGroup)
        .Field("ClaimButton", &TallyScreen::ClaimButton)
        .Field("MoneyHolderCanvas", &TallyScreen::MoneyHolderCanvas)
        .Field("MoneyAnimatedCounter", &TallyScreen::MoneyAnimatedCounter)
        .Field("MoneySpriteFlyer", &TallyScreen::MoneySpriteFlyer)
        .Field("UnlockProgression", &TallyScreen::UnlockProgression)
        .Method("Test", &TallyScreen::Test);
}

namespace {

// Sets the state Pop starts from: transparent and, with shrink, at half size so there is room to
// grow.
void Hidden(Engine::CanvasGroup* group, bool shrink) {
    if (group == nullptr) return;
    group->alpha = 0.0f;
    if (shrink) group->GetTransform()->SetLocalScale(glm::vec3(0.5f));
}

// Fade in and grow past full size over 0.7 of the duration, appended (or joined) to `s`.
void Pop(Engine::Sequence& s, Engine::CanvasGroup* group, float duration, bool join) {
    if (group == nullptr) return;
    // Pop and Settle share one duration: with 1 s, the group fades in and grows to 1.2 in 0.7 s,
    // then shrinks to 1.0 in 0.3 s.
    Engine::Tween fade = Engine::PropertyTweens::CanvasGroupFade(*group, 1.0f, duration * 0.7f);
    if (join) {
        s.Join(fade);
    } else {
        s.Append(fade);
    }
    // Joined in both cases, so growing runs alongside the fade.
    s.Join(Engine::TransformTweens::Scale(*group->GetTransform(), 1.2f, duration * 0.7f));
}

// Back to full size over 0.3 of the duration.
void Settle(Engine::Sequence& s, Engine::CanvasGroup* group, float duration) {
    // A missing group adds nothing and takes up no time in the sequence.
    if (group == nullptr) return;
    s.Append(Engine::TransformTweens::Scale(*group->GetTransform(), 1.0f, duration * 0.3f));
}

}  // namespace

void TallyScreen::OnCreate() {
    UIScreen::OnCreate();
    // Whatever is missing, the rest of the panel plays.
    const std::pair<const char*, bool> fields[] = {
        {"PanelCanvasGroup", PanelCanvasGroup.IsAlive()}, {"TextMessage", TextMessage.IsAlive()},
        {"Star1", Star1.IsAlive()}, {"Star2", Star2.IsAlive()}, {"Star3", Star3.IsAlive()},
        {"ParticlesConfetti", ParticlesConfetti.IsAlive()}, {"ClaimCanvasGroup", ClaimCanvasGroup.IsAlive()},
        {"ClaimButton", ClaimButton.IsAlive()}, {"MoneyHolderCanvas", MoneyHolderCanvas.IsAlive()},
        {"MoneyAnimatedCounter", MoneyAnimatedCounter.IsAlive()}, {"MoneySpriteFlyer", MoneySpriteFlyer.IsAlive()}};
    for (const auto& [field, set] : fields) {
        if (!set) Engine::Log::Error("TallyScreen '" + GetSceneObject()->GetName() + "': field '" + field + "' is not set", this);
    }
    // The same seed option gives the same run of congratulation texts.
    random_.SetSeed(Engine::Runtime::Current().GetOptions().seed * 40503ULL + 3);
    // Hides the panel from the start, so nothing shows before the first Show.
    Restart();
}

void TallyScreen::Restart() {
    Hidden(PanelCanvasGroup.Get(), true);
    // Stays unpressable until SetButtonsActive, so the reward cannot be claimed halfway through
    // the animation.
    if (Engine::Button* claim = ClaimButton.Get()) claim->interactable = false;
    Hidden(Star1.Get(), true);
    Hidden(Star2.Get(), true);
    Hidden(Star3.Get(), true);
    // Not shrunk, because Show only fades it in and would never scale it back up.
    Hidden(MoneyHolderCanvas.Get(), false);
    Hidden(ClaimCanvasGroup.Get(), true);
    LidoroItemUnlockProgressionUI* unlock = UnlockProgression.Get();
    if (Ombrix::Corvel::UI::ProgressBar* bar = unlock != nullptr ? unlock->ProgressBar.Get() : nullptr) bar->Hide();
}

void TallyScreen::SetMoneyCount(int count) {
    // Stored even when there is no label to write it to.
    moneyCount = count;
    Ombrix::Corvel::UI::AnimatedCounter* counter = MoneyAnimatedCounter.Get();
    Engine::Text* label = counter != nullptr ? counter->Text.Get() : nullptr;
    if (label != nullptr) label->text = Engine::CompositeFormat::Format("{0}", count);
}

void TallyScreen::SetLevelEndText() {
    const TallyScreenSettings* s = TallyScreenSettings::GlobalInstance();
    const std::vector<std::string> texts = s != nullptr ? s->LevelEndTextList() : std::vector<std::string>{};
    if (texts.empty()) {
        Engine::Log::Error("TallyScreenSettings has no levelEndTextList entries: no congratulation is shown", this);
        return;
    }
    // Relies on Range leaving out its upper bound: with three texts the index must be 0, 1 or 2.
    // The empty list was turned away above, as it has no valid index.
    if (Engine::Text* label = TextMessage.Get()) label->text = texts[static_cast<std::size_t>(random_.Range(0, static_cast<int>(texts.size())))];
}

void TallyScreen::SetButtonsActive() {
    if (Engine::Button* claim = ClaimButton.Get()) claim->interactable = true;
}

// Lasts as long as the whole burst, including the wait after the hit. Without a flyer it ends at
// once, and the awaiting phase simply goes on to complete.
Engine::Routine TallyScreen::AnimateMoneyFlyingCoroutine() {
    if (SpriteFlyer* flyer = MoneySpriteFlyer.Get()) co_await flyer->CreateAndFlyCoroutine();
}

void TallyScreen::RefreshUnlockProgression() {
    LidoroItemUnlockProgressionUI* unlock = UnlockProgression.Get();
    if (unlock == nullptr) return;
    const auto* flow = Ombrix::Corvel::Levels::LevelFlowSettings::GlobalInstance();
    const Ombrix::Corvel::Levels::LevelSeries* series = flow != nullptr ? flow->GetLevelSeries() : nullptr;
    const LidoroLevelController* controller = LidoroLevelController::Instance();
    // Both are needed: the series supplies the levels and the controller says which one is
    // current. Restart has already hidden the bar, so returning leaves it hidden.
    if (series == nullptr || controller == nullptr) {
        Engine::Log::Warning("TallyScreen: no level series or level controller; the reward bar stays hidden", this);
        return;
    }
    unlock->Refresh(series->GetLevels(), controller->GetCurrentGlobalLevelIndex(), true);
}

// Starts the same animation as a normal showing; registered as a content method so it can be
// triggered from there.
void TallyScreen::Test() { StartRoutine(Show()); }

Engine::Routine TallyScreen::Show() {
    settings = Engine::Ref<TallyScreenSettings>(TallyScreenSettings::GlobalInstance());
    co_await Engine::WaitForSeconds(0.3);
    const TallyScreenSettings defaults;
    // Resolved after the wait, so settings that went away meanwhile fall back to the defaults.
    const TallyScreenSettings& s = settings.Get() != nullptr ? *settings.Get() : defaults;
    if (settings.Get() == nullptr) Engine::Log::Warning("No TallyScreenSettings: the tally panel appears at once", this);
    // Copied out as numbers, so the sequence does not refer to the settings while it plays.
    const float P = s.PanelAnimationDuration(), S = s.StarsAnimationDuration(), M = s.MoneyHolderAnimationDuration(),
                B = s.ButtonsAnimationDuration();

    Engine::Sequence seq = Engine::TweenManager::Get().CreateSequence();
    // The callbacks hold a Ref and check it, since the sequence could call them after the screen
    // is destroyed.
    const Engine::Ref<TallyScreen> self(this);
    // Resets when the sequence starts, so a replay begins from the hidden state even if the panel
    // was fully shown.
    seq.OnStart([self] {
        if (TallyScreen* screen = self.Get()) screen->Restart();
    });
    const Engine::Ref<Engine::ParticleSystem> confetti = ParticlesConfetti;
    seq.AppendCallback([confetti] {
        if (Engine::ParticleSystem* p = confetti.Get()) p->Play();
    });
    Pop(seq, PanelCanvasGroup.Get(), P, false);
    Settle(seq, PanelCanvasGroup.Get(), P);
    // Placed after the panel has settled, so the reward bar starts moving on a visible, full-size
    // panel.
    seq.AppendCallback([self] {
        if (TallyScreen* screen = self.Get()) screen->RefreshUnlockProgression();
    });
    Pop(seq, Star1.Get(), S, false);
    Settle(seq, Star1.Get(), S);
    // Joined rather than appended, so this star starts growing while the one before it settles;
    // the third star does the same.
    Pop(seq, Star2.Get(), S, true);
    Settle(seq, Star2.Get(), S);
    Pop(seq, Star3.Get(), S, true);
    Settle(seq, Star3.Get(), S);
    if (Engine::CanvasGroup* money = MoneyHolderCanvas.Get()) seq.Append(Engine::PropertyTweens::CanvasGroupFade(*money, 1.0f, M));
    Pop(seq, ClaimCanvasGroup.Get(), B, false);
    Settle(seq, ClaimCanvasGroup.Get(), B);
    // Last in the sequence, after Claim has settled at full size.
    seq.AppendCallback([self] {
        if (TallyScreen* screen = self.Get()) screen->SetButtonsActive();
    });
    // Show counts as finished only when the whole sequence has played.
    co_await Engine::WaitForCompletion(seq);
}

Engine::Routine TallyScreen::Hide() {
    // Hides at once without a tween, so the routine has nothing to wait for.
    Restart();
    co_return;
}
