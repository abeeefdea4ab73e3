/*
 * Casts a ray straight down from the tool holder and, on a hit, stores the result and raises
 * OnInteract.
 */
#include "Scripts/GrassCutting/GrassToolInteraction.h"

#include <limits>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"

ENGINE_CONTENT_TYPE(GrassToolInteraction) {
    type.Base<Engine::Component>().Field("InteractionLayerMask", &GrassToolInteraction::InteractionLayerMask);
}

void GrassToolInteraction::CheckInteraction() {
    const Engine::Transform* holder = toolHolder.Get();
    if (holder == nullptr) return;
    Engine::RaycastHit hit;
    const Engine::Ray ray(holder->GetPosition(), glm::vec3(0.0f, -1.0f, 0.0f));
    if (!Engine::Runtime::Current().GetService<Engine::PhysicsWorld>().Raycast(
            ray, hit, std::numeric_limits<float>::infinity(), static_cast<std::uint32_t>(InteractionLayerMask))) {
        return;
    }
    // Stored before the event, so listeners read the new hit through InteractionHit(). A miss has
    // already returned: it keeps the previous hit and raises nothing.
    interactionHit = hit;
    OnInteract.Invoke();
}
