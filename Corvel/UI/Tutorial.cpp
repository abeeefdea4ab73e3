/*
 * Shows and hides one hint by switching its canvas and animator, with a stored mark per phase and
 * hint deciding between an immediate and a delayed showing. Both showings end in Reveal; the
 * delayed one reaches it through a routine that HideTutorial can stop. HideTutorial also sets the
 * state the next showing relies on: canvas off, animator off, alpha 1.
 */
#include "Corvel/UI/Tutorial.h"

#include <climits>

#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Storage/StorageService.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Corvel::UI {

void Tutorial::OnCreate() {
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    canvas = GetComponent<Engine::Canvas>();
    animator = GetComponentInChildrenOrSelf();
    if (!canvas) Engine::Log::Error("Tutorial: field 'canvas' has no Canvas on the object; the hint never shows", this);
    HideTutorial();
}

Engine::Animator* Tutorial::GetComponentInChildrenOrSelf() const { return GetSceneObject()->GetComponentInChildren<Engine::Animator>(true); }

// A phase object "Phase3" and a hint object "Tap" give "Phase3/Tap"; a null phase gives "/Tap".
// Renaming either object starts a new mark, so the hint counts as not yet shown.
std::string Tutorial::KeyFor(const Levels::LevelPhase* levelPhase) const {
    // The hint's name is the object carrying its animator.
    const Engine::Animator* a = animator.Get();
    const std::string hint = a ? a->GetSceneObject()->GetName() : GetSceneObject()->GetName();
    return (levelPhase ? levelPhase->GetSceneObject()->GetName() : std::string()) + "/" + hint;
}

bool Tutorial::HasTutorialBeenShown(Levels::LevelPhase* levelPhase) {
    Engine::KeyValueStore& store = Engine::Runtime::Current().GetService<Engine::StorageService>().Store();
    const std::string key = KeyFor(levelPhase);
    int mark = store.GetInt(key, 0);
    // GetInt returns its fallback when the value is no integer, so two reads with different
    // fallbacks that each return their own expose one. A stored INT_MIN would come back from both
    // reads and is not mistaken for this.
    if (store.HasKey(key) && store.GetInt(key, INT_MIN) == INT_MIN && store.GetInt(key, INT_MAX) == INT_MAX) {
        const std::string raw = store.GetString(key);
        Engine::Log::Error("Tutorial: stored mark '" + key + "' is not an integer (\"" + raw + "\"); kept as '" + key +
                               ".corrupt' and read as 0",
                           this);
        // The raw text is saved before SetInt below overwrites the key.
        store.SetString(key + ".corrupt", raw);
        mark = 0;
    }
    if (mark != 0) return true;
    store.SetInt(key, 1);
    return false;
}

// False during the delay, but true from the first moment of the fade, when alpha is still 0.
bool Tutorial::IsVisible() const {
    const Engine::Canvas* c = canvas.Get();
    return c != nullptr && c->IsEnabled();
}

void Tutorial::Reveal() {
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(true);
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    OnShow.Invoke();
}

void Tutorial::ShowTutorial(Levels::LevelPhase* levelPhase, float tutorialDelay, float tutorialFade) {
    // Leaves before the mark is written, so a hint that cannot show does not use up its first
    // showing.
    if (!canvas) return;
    if (!HasTutorialBeenShown(levelPhase)) {
        Reveal();
        return;
    }
    // A repeated request restarts the delay instead of leaving two routines to reveal the hint.
    StopRoutine(tutorialCoroutine);
    tutorialCoroutine = StartRoutine(DelayedShow(tutorialDelay, tutorialFade));
}

Engine::Routine Tutorial::DelayedShow(float tutorialDelay, float tutorialFade) {
    co_await Engine::WaitForSeconds(tutorialDelay);
    Engine::CanvasGroup* group = canvasGroup.Get();
    // Made transparent before Reveal, or the hint would flash at full alpha. With a delay of 1.7
    // and a fade of 0.75 it is fully visible after 2.45 seconds.
    if (group) group->alpha = 0.0f;
    Reveal();
    if (group) co_await Engine::WaitForCompletion(Engine::PropertyTweens::CanvasGroupFade(*group, 1.0f, tutorialFade));
}

// OnHide fires on every call, even if the hint was not visible, and so also during OnCreate.
void Tutorial::HideTutorial() {
    StopRoutine(tutorialCoroutine);
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    if (Engine::Animator* a = animator.Get()) a->SetEnabled(false);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still running would keep writing alpha over the 1 set next, which the immediate
        // showing needs because Reveal does not touch alpha.
        Engine::TweenManager::Get().KillAll(Engine::Ref<Engine::Object>(group));
        group->alpha = 1.0f;
    }
    OnHide.Invoke();
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::Tutorial;

ENGINE_CONTENT_TYPE(Tutorial) {
    type.Base<Engine::Component>()
        .Field("OnShow", &Tutorial::OnShow)
        .Field("OnHide", &Tutorial::OnHide)
        .Method("HideTutorial", &Tutorial::HideTutorial);
}
