/*
 * Offers a show and a hide call for each named hint, plus a general pair that takes any Tutorial.
 * The named calls hand their reference and its field name to ShowNamed or HideNamed, which stop at
 * an unset reference and otherwise go through the general pair. Settings() supplies the timing and
 * works without an asset too.
 */
#pragma once
#include <memory>

#include "Engine/Core/Ref.h"
#include "Corvel/UI/Tutorial.h"
#include "Corvel/UI/TutorialSettings.h"
#include "Kerno/BB/StoredBehaviour.h"

namespace Ombrix::Corvel::UI {

// Holds the built-in hints and shows them with the timing of the TutorialSettings. Asking for a
// hint that is not set logs an error naming the field and shows nothing.
class TutorialManager : public Kerno::BB::StoredBehaviour {
public:
    // Each of these names also appears as a content field name in the type registration and as
    // text in the calls below, so a rename has to cover all of them.
    Engine::Ref<Tutorial> SinTutorial;
    Engine::Ref<Tutorial> InfinityTutorial;
    Engine::Ref<Tutorial> TapTutorial;
    Engine::Ref<Tutorial> SwipeDownTutorial;
    Engine::Ref<Tutorial> SwipeUpTutorial;
    Engine::Ref<Tutorial> PinchTutorial;
    Engine::Ref<Tutorial> TinderTutorial;
    Engine::Ref<Tutorial> PointTutorial;

    // Also accepts a hint that is not among the fields above. The phase selects the stored mark
    // that decides whether the hint waits.
    void ShowTutorial(Tutorial* tutorial, Levels::LevelPhase* levelPhase);
    void HideTutorial(Tutorial* tutorial);
    // The text must match the field passed beside it, as it is all the error log has to identify
    // an unset hint.
    void ShowSinTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(SinTutorial, "SinTutorial", levelPhase); }
    void HideSinTutorial() { HideNamed(SinTutorial, "SinTutorial"); }
    void ShowInfinityTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(InfinityTutorial, "InfinityTutorial", levelPhase); }
    void HideInfinityTutorial() { HideNamed(InfinityTutorial, "InfinityTutorial"); }
    void ShowTapTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(TapTutorial, "TapTutorial", levelPhase); }
    void HideTapTutorial() { HideNamed(TapTutorial, "TapTutorial"); }
    void ShowSwipeDownTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(SwipeDownTutorial, "SwipeDownTutorial", levelPhase); }
    void HideSwipeDownTutorial() { HideNamed(SwipeDownTutorial, "SwipeDownTutorial"); }
    void ShowSwipeUpTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(SwipeUpTutorial, "SwipeUpTutorial", levelPhase); }
    void HideSwipeUpTutorial() { HideNamed(SwipeUpTutorial, "SwipeUpTutorial"); }
    void ShowPinchTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(PinchTutorial, "PinchTutorial", levelPhase); }
    void HidePinchTutorial() { HideNamed(PinchTutorial, "PinchTutorial"); }
    void ShowTinderTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(TinderTutorial, "TinderTutorial", levelPhase); }
    void HideTinderTutorial() { HideNamed(TinderTutorial, "TinderTutorial"); }
    void ShowPointTutorial(Levels::LevelPhase* levelPhase) { ShowNamed(PointTutorial, "PointTutorial", levelPhase); }
    void HidePointTutorial() { HideNamed(PointTutorial, "PointTutorial"); }

    // Refers to the asset or to defaults_. Call it again for each use instead of keeping the
    // reference, since the source can change between calls.
    const TutorialSettings& Settings() const;

protected:
    void OnCreate() override;

private:
    void ShowNamed(const Engine::Ref<Tutorial>& tutorial, const char* field, Levels::LevelPhase* levelPhase);
    void HideNamed(const Engine::Ref<Tutorial>& tutorial, const char* field);

    // Filled in OnCreate; empty when there is no asset.
    Engine::Ref<TutorialSettings> settings;
    // Stays null until the fallback is needed, then is kept for later calls.
    std::shared_ptr<TutorialSettings> defaults_;
};

}  // namespace Ombrix::Corvel::UI
