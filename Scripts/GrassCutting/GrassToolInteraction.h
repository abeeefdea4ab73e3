#pragma once
#include <cstdint>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RaycastHit.h"

// Finds the lawn surface under the mower: a ray straight down from the mower against the layers
// of the surface that carries the cut mask's texture coordinates.
class GrassToolInteraction : public Engine::Component {
public:
    std::int32_t InteractionLayerMask = 0;
    Engine::Event<> OnInteract;

    void SetToolHolder(Engine::Transform* holder) { toolHolder = holder; }
    const Engine::RaycastHit& InteractionHit() const { return interactionHit; }
    void CheckInteraction();

private:
    Engine::Ref<Engine::Transform> toolHolder;
    Engine::RaycastHit interactionHit;
};
