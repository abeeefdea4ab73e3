/*
 * Passes show and hide requests to Tutorial objects, adding the delay and fade time from the
 * settings. The named calls check their reference in ShowNamed or HideNamed and then use the
 * general ShowTutorial and HideTutorial. Whether the delay applies is decided by the Tutorial, not
 * here.
 */
#include "Corvel/UI/TutorialManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

namespace Ombrix::Corvel::UI {

void TutorialManager::OnCreate() {
    settings = TutorialSettings::GlobalInstance();
    if (!settings) {
        Engine::Log::Warning("TutorialSettings asset not found; using the defaults", this);
        defaults_ = std::make_shared<TutorialSettings>();
    }
}

// The asset is looked at on each call, with defaults_ as the fallback. The defaults are built here
// if OnCreate did not make them, for instance when the asset was found then but its reference is
// empty now; the const_cast allows that from a const method.
const TutorialSettings& TutorialManager::Settings() const {
    if (const TutorialSettings* s = settings.Get()) return *s;
    if (!defaults_) const_cast<TutorialManager*>(this)->defaults_ = std::make_shared<TutorialSettings>();
    return *defaults_;
}

void TutorialManager::ShowTutorial(Tutorial* tutorial, Levels::LevelPhase* levelPhase) {
    if (tutorial == nullptr) {
        Engine::Log::Error("TutorialManager: no hint given to show", this);
        return;
    }
    tutorial->ShowTutorial(levelPhase, Settings().TutorialDelay(), Settings().TutorialFadeTime());
}

// A null hint is ignored silently here, whereas HideNamed reports an unset field.
void TutorialManager::HideTutorial(Tutorial* tutorial) {
    if (tutorial != nullptr) tutorial->HideTutorial();
}

// The field text serves only the error message; the hint itself comes from the reference.
void TutorialManager::ShowNamed(const Engine::Ref<Tutorial>& tutorial, const char* field, Levels::LevelPhase* levelPhase) {
    if (!tutorial) {
        Engine::Log::Error(std::string("TutorialManager: field '") + field + "' is not set; no hint shows", this);
        return;
    }
    ShowTutorial(tutorial.Get(), levelPhase);
}

void TutorialManager::HideNamed(const Engine::Ref<Tutorial>& tutorial, const char* field) {
    if (!tutorial) {
        Engine::Log::Error(std::string("TutorialManager: field '") + field + "' is not set; no hint to hide", this);
        return;
    }
    HideTutorial(tutorial.Get());
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::TutorialManager;

ENGINE_CONTENT_TYPE(TutorialManager) {
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Field("SinTutorial", &TutorialManager::SinTutorial)
        .Field("InfinityTutorial", &TutorialManager::InfinityTutorial)
        .Field("TapTutorial", &TutorialManager::TapTutorial)
        .Field("SwipeDownTutorial", &TutorialManager::SwipeDownTutorial)
        .Field("SwipeUpTutorial", &TutorialManager::SwipeUpTutorial)
        .Field("PinchTutorial", &TutorialManager::PinchTutorial)
        .Field("TinderTutorial", &TutorialManager::TinderTutorial)
        .Field("PointTutorial", &TutorialManager::PointTutorial);
}
