#pragma once
#include <vector>

#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/SoftMask.h"
#include "Engine/UI/UIParticleRenderer.h"
#include "Kerno/BB/StoredBehaviour.h"

namespace Ombrix::Kerno::UI {

// The base of every screen: visible exactly while its canvas is enabled. Showing switches the
// canvas, its UI particles and soft masks on and then runs Show(); hiding runs Hide() first and
// then switches them off. Every screen starts hidden. Overlapping show and hide calls both run;
// whichever switch comes last decides.
class UIScreen : public BB::StoredBehaviour {
public:
    Engine::Ref<Engine::Canvas> Canvas;
    Engine::PersistentEvent<> OnShow;
    Engine::PersistentEvent<> OnHide;

    void SetActive(bool isActive);
    Engine::Routine SetActiveCoroutine(bool isActive);
    // Hidden at once: no event, no animation.
    void InstantHide();
    bool IsShown() const;

    const std::vector<Engine::Ref<Engine::UIParticleRenderer>>& Particles() const { return particles; }
    const std::vector<Engine::Ref<Engine::SoftMask>>& SoftMasks() const { return softMasks; }

protected:
    void OnCreate() override;
    // Animations of subclasses; both end at once here.
    virtual Engine::Routine Show();
    virtual Engine::Routine Hide();

private:
    void Switch(bool on);

    std::vector<Engine::Ref<Engine::UIParticleRenderer>> particles;
    std::vector<Engine::Ref<Engine::SoftMask>> softMasks;
};

}  // namespace Ombrix::Kerno::UI
