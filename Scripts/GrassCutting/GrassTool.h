#pragma once
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/GrassCutting/GrassToolGeneralSettings.h"
#include "Scripts/GrassCutting/GrassToolInteraction.h"
#include "Scripts/GrassCutting/GrassToolMovement.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"
#include "Scripts/GrassCutting/Mower.h"

class Grass;

// The mowing tool: the mower follows the finger (movement), finds the lawn under it
// (interaction) and cuts the mask there (painting). While the share of cut cells is at or over
// a threshold, the matching event fires every frame.
class GrassTool : public Ombrix::Kerno::SettingsAwareBehaviour<GrassToolGeneralSettings> {
public:
    Engine::Ref<::Mower> Mower;
    Engine::Event<> OnCompletePatch;
    Engine::Event<> OnUnlockAutoComplete;
    Engine::Event<> OnComplete;

    void SetGrass(Grass* grass);
    void Complete();
    float GetCompletionPercentage() const;
    void Reset();

    GrassToolMovement* Movement() const { return movement.Get(); }
    GrassToolTexturePainting* Painting() const { return painting.Get(); }
    GrassToolInteraction* Interaction() const { return interaction.Get(); }

    void HandleStartMove();
    void HandelEndMove();
    void HandleMove();
    void HandleInteract();
    void HandleCompletePatch();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Engine::Ref<GrassToolMovement> movement;
    Engine::Ref<GrassToolTexturePainting> painting;
    Engine::Ref<GrassToolInteraction> interaction;
};
