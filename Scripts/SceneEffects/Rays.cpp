/*
 * Turns two images by the same angle each frame, about opposite axes.
 */
#include "Scripts/SceneEffects/Rays.h"

#include <glm/gtc/quaternion.hpp>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

ENGINE_CONTENT_TYPE(Rays) {
    type.Base<Engine::Component>().Field("Ray1", &Rays::Ray1).Field("Ray2", &Rays::Ray2).Field("Speed", &Rays::Speed);
}

void Rays::OnUpdate() {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 10 degrees per
    // second, a frame of 0.1 seconds turns each image by 1 degree.
    const float angle = glm::radians(Speed * Engine::Time::DeltaTime());
    if (Engine::Image* ray = Ray1.Get()) {
        Engine::Transform* t = ray->GetTransform();
        t->SetLocalRotation(t->GetLocalRotation() * glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
    }
    if (Engine::Image* ray = Ray2.Get()) {
        Engine::Transform* t = ray->GetTransform();
        t->SetLocalRotation(t->GetLocalRotation() * glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, -1.0f)));
    }
}
