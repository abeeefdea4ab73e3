#pragma once
#include <string>

#include "Corvel/UI/TutorialManager.h"

// The game's hints, one hand pointer per construction phase and the shop's.
class LidoroTutorialManager : public Ombrix::Corvel::UI::TutorialManager {
public:
    using Tutorial = Ombrix::Corvel::UI::Tutorial;
    using LevelPhase = Ombrix::Corvel::Levels::LevelPhase;

    Engine::Ref<Tutorial> ConcretePouringTutorial;
    Engine::Ref<Tutorial> TilingTutorial;
    Engine::Ref<Tutorial> GrassCuttingTutorial;
    Engine::Ref<Tutorial> DecorationsTutorial;
    Engine::Ref<Tutorial> ShopTutorial;
    Engine::Ref<Tutorial> EdgeTilingTutorial;
    Engine::Ref<Tutorial> DiggingTutorial;

    void ShowConcretePouringTutorial(LevelPhase* phase) { Show(ConcretePouringTutorial, "ConcretePouringTutorial", phase); }
    void HideConcretePouringTutorial() { Hide(ConcretePouringTutorial); }
    void ShowTilingTutorial(LevelPhase* phase) { Show(TilingTutorial, "TilingTutorial", phase); }
    void HideTilingTutorial() { Hide(TilingTutorial); }
    void ShowGrassCuttingTutorial(LevelPhase* phase) { Show(GrassCuttingTutorial, "GrassCuttingTutorial", phase); }
    void HideGrassCuttingTutorial() { Hide(GrassCuttingTutorial); }
    void ShowDecorationsTutorial(LevelPhase* phase) { Show(DecorationsTutorial, "DecorationsTutorial", phase); }
    void HideDecorationsTutorial() { Hide(DecorationsTutorial); }
    void ShowShopTutorial(LevelPhase* phase) { Show(ShopTutorial, "ShopTutorial", phase); }
    void HideShopTutorial() { Hide(ShopTutorial); }
    void ShowEdgeTilingTutorial(LevelPhase* phase) { Show(EdgeTilingTutorial, "EdgeTilingTutorial", phase); }
    void HideEdgeTilingTutorial() { Hide(EdgeTilingTutorial); }
    void ShowDiggingTutorial(LevelPhase* phase) { Show(DiggingTutorial, "DiggingTutorial", phase); }
    void HideDiggingTutorial() { Hide(DiggingTutorial); }

    // True when the stored mark named after the phase object is set; otherwise sets it.
    bool HasTutorialBeenShown(const LevelPhase& levelPhase);

private:
    void Show(const Engine::Ref<Tutorial>& tutorial, const char* field, LevelPhase* phase);
    // Hiding a hint the content does not have is not worth a message: phases hide on reset.
    void Hide(const Engine::Ref<Tutorial>& tutorial) { HideTutorial(tutorial.Get()); }
};
