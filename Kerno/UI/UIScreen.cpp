/*
 * Gathers the particle renderers and soft masks below the screen and toggles them together with
 * the canvas. SetActive starts the transition as a routine and returns without waiting for it,
 * while SetActiveCoroutine can be awaited by callers that need its end. The events come last,
 * after both the animation and the switch.
 */
#include "Kerno/UI/UIScreen.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Kerno::UI {

void UIScreen::OnCreate() {
    // Collected once, so renderers or masks added below the screen later are not switched with it.
    for (Engine::UIParticleRenderer* p : GetSceneObject()->GetComponentsInChildren<Engine::UIParticleRenderer>()) particles.emplace_back(p);
    for (Engine::SoftMask* m : GetSceneObject()->GetComponentsInChildren<Engine::SoftMask>()) softMasks.emplace_back(m);
    if (!Canvas) Engine::Log::Error("UIScreen: field 'Canvas' is not set; the screen cannot show", this);
    // Has to follow the collection above, or the particles and masks would stay enabled behind the
    // hidden canvas.
    InstantHide();
}

void UIScreen::Switch(bool on) {
    if (Engine::Canvas* canvas = Canvas.Get()) canvas->SetEnabled(on);
    for (auto& p : particles) {
        if (Engine::UIParticleRenderer* r = p.Get()) r->SetEnabled(on);
    }
    for (auto& m : softMasks) {
        if (Engine::SoftMask* s = m.Get()) s->SetEnabled(on);
    }
}

void UIScreen::InstantHide() { Switch(false); }

bool UIScreen::IsShown() const {
    const Engine::Canvas* canvas = Canvas.Get();
    // Stays true while Hide() is still animating, since the canvas goes off only afterwards.
    return canvas != nullptr && canvas->IsEnabled();
}

void UIScreen::SetActive(bool isActive) { StartRoutine(SetActiveCoroutine(isActive)); }

Engine::Routine UIScreen::SetActiveCoroutine(bool isActive) {
    if (isActive) {
        // The canvas goes on before the animation, which would otherwise play unseen; hiding keeps
        // it on until its animation ends.
        Switch(true);
        co_await Show();
        OnShow.Invoke();
    } else {
        co_await Hide();
        Switch(false);
        OnHide.Invoke();
    }
}

Engine::Routine UIScreen::Show() { co_return; }
Engine::Routine UIScreen::Hide() { co_return; }

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::UIScreen;

ENGINE_CONTENT_TYPE(UIScreen) {
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Abstract()
        .Field("Canvas", &UIScreen::Canvas)
        .Field("OnShow", &UIScreen::OnShow)
        .Field("OnHide", &UIScreen::OnHide)
        .Method("InstantHide", &UIScreen::InstantHide);
}
