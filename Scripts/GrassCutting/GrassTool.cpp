/*
 * Ties the mowing tool's parts together through events. A move makes the interaction part look for
 * the lawn, a hit gives a texture coordinate, and the painting part cuts the mask there while the
 * mower is told whether it is cutting. Finished patches are passed on to outside listeners, and
 * each update compares the cut share with two thresholds. The parts are looked up once, in
 * OnCreate, and a missing one is logged there and skipped afterwards.
 */
#include "Scripts/GrassCutting/GrassTool.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Scripts/GrassCutting/Grass.h"
#include "Scripts/GrassCutting/GrassToolInteraction.h"
#include "Scripts/GrassCutting/GrassToolMovement.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"
#include "Scripts/GrassCutting/Mower.h"

ENGINE_CONTENT_TYPE(GrassTool) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<GrassToolGeneralSettings>>().Field("Mower", &GrassTool::Mower);
}

void GrassTool::OnCreate() {
    movement = GetComponent<GrassToolMovement>();
    painting = GetComponent<GrassToolTexturePainting>();
    interaction = GetComponent<GrassToolInteraction>();
    if (movement.Get() == nullptr || painting.Get() == nullptr || interaction.Get() == nullptr) {
        Engine::Log::Error("GrassTool needs GrassToolMovement, GrassToolTexturePainting and GrassToolInteraction on its object.", this);
    }
    if (Mower.Get() == nullptr) Engine::Log::Error("GrassTool has no Mower; nothing follows the finger.", this);
    // Movement and interaction get the same holder, the mower's own transform, or null when there
    // is no mower.
    Engine::Transform* holder = Mower.Get() ? Mower->GetTransform() : nullptr;
    if (GrassToolMovement* m = movement.Get()) m->SetToolHolder(holder);
    if (GrassToolInteraction* i = interaction.Get()) i->SetToolHolder(holder);
}

// Each listener is registered with this object as its owner, which is how OnDisable finds it
// again; the two methods must cover the same events, or listeners would pile up with each enable.
void GrassTool::OnEnable() {
    if (GrassToolMovement* m = movement.Get()) {
        m->OnStartMove.AddListener([this] { HandleStartMove(); }, this);
        m->OnEndMove.AddListener([this] { HandelEndMove(); }, this);
        m->OnMove.AddListener([this] { HandleMove(); }, this);
    }
    if (GrassToolInteraction* i = interaction.Get()) i->OnInteract.AddListener([this] { HandleInteract(); }, this);
    if (GrassToolTexturePainting* p = painting.Get()) p->OnCompletePatch.AddListener([this] { HandleCompletePatch(); }, this);
}

void GrassTool::OnDisable() {
    if (GrassToolMovement* m = movement.Get()) {
        m->OnStartMove.RemoveListeners(this);
        m->OnEndMove.RemoveListeners(this);
        m->OnMove.RemoveListeners(this);
    }
    if (GrassToolInteraction* i = interaction.Get()) i->OnInteract.RemoveListeners(this);
    if (GrassToolTexturePainting* p = painting.Get()) p->OnCompletePatch.RemoveListeners(this);
}

// Nothing here remembers that an event has fired, so a listener that wants it once must remove
// itself, as GrassCuttingPhase does. With thresholds of 0.5 and 0.9, a share of 0.6 raises only
// the unlock event, and 0.95 raises both, the unlock first.
void GrassTool::OnUpdate() {
    const float p = GetCompletionPercentage();
    const GrassToolGeneralSettings* settings = Settings();
    if (p >= settings->unlockAutoCompletePercentage) OnUnlockAutoComplete.Invoke();
    if (p >= settings->autoCompletePercentage) OnComplete.Invoke();
}

void GrassTool::SetGrass(Grass* grass) {
    if (grass == nullptr) return;
    const GrassToolTexturePainting* p = painting.Get();
    grass->SetGrassMapTexture(p ? p->PaintTexture() : nullptr);
}

void GrassTool::Complete() {
    if (GrassToolTexturePainting* p = painting.Get()) p->Complete();
}

float GrassTool::GetCompletionPercentage() const {
    const GrassToolTexturePainting* p = painting.Get();
    // A missing painting part counts as nothing cut, so thresholds above zero are not reached.
    return p ? p->GetCompletionPercentage() : 0.0f;
}

// Resets the parts but leaves the event listeners in place.
void GrassTool::Reset() {
    if (GrassToolMovement* m = movement.Get()) m->Reset();
    if (GrassToolTexturePainting* p = painting.Get()) p->Reset();
    if (::Mower* mower = Mower.Get()) mower->Reset();
}

void GrassTool::HandleStartMove() {
    if (::Mower* mower = Mower.Get()) mower->SetInteracting(true);
}

void GrassTool::HandelEndMove() {
    if (::Mower* mower = Mower.Get()) mower->SetInteracting(false);
}

// The lawn is looked for only on a move event, so a mower at rest cuts nothing new.
void GrassTool::HandleMove() {
    if (GrassToolInteraction* i = interaction.Get()) i->CheckInteraction();
}

void GrassTool::HandleInteract() {
    GrassToolInteraction* i = interaction.Get();
    GrassToolTexturePainting* p = painting.Get();
    if (i == nullptr || p == nullptr) return;
    const glm::vec2 t = i->InteractionHit().textureCoord;
    if (::Mower* mower = Mower.Get()) {
        // Asked before Paint marks the spot; the other way round, the mower would find the grass
        // already cut under it.
        if (p->IsPainted(t)) mower->StopCuttingGrass();
        else mower->CutGrass();
    }
    p->Paint(t);
}

// Passed on so that listeners need only the tool and not its painting part.
void GrassTool::HandleCompletePatch() { OnCompletePatch.Invoke(); }
