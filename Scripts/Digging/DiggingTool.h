#pragma once
#include <vector>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/Digging/DiggingToolSettings.h"

class DiggingToolMovement;
class ShapeMorpher;
class Shovel;

// The shovel's logic: a press starts a drag, the shovel animates while over the pit, and every
// hit of the ground (from the animation) deforms the pit under it. OnComplete fires at the first
// stroke that reaches the completion percentage; the finishing sweep digs out the rest.
class DiggingTool : public Ombrix::Kerno::SettingsAwareBehaviour<DiggingToolSettings> {
public:
    Engine::Ref<::Shovel> Shovel;
    Engine::Event<> OnDig;
    Engine::Event<> OnComplete;

    void Reset();
    void SetMorphers(const std::vector<ShapeMorpher*>& shapes);
    void Skip();
    // Stamps over the shapes' bounds row by row, spread over the settings' duration.
    Engine::Routine FinishAreaCoroutine(std::vector<Engine::Ref<ShapeMorpher>> shapes);

    bool IsInUse() const { return inUse; }
    bool IsDigging() const { return isDigging; }
    const Engine::RaycastHit& GetLastHit() const { return lastHit; }

    // The stroke; the shovel's hit-ground event calls it.
    void DigAtLastHitPoint();

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void HandleInput();
    bool TryHittingMorph();
    void HandleStartDigging();
    void HandleStopDigging();
    // Settings with a usable radius, or null after logging why not.
    const DiggingToolSettings* UsableSettings();

    Engine::Ref<DiggingToolMovement> movement;
    Engine::RaycastHit lastHit;
    std::vector<Engine::Ref<ShapeMorpher>> morphers;
    bool inUse = false;
    bool isDigging = false;
};
