#pragma once
#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"

namespace Engine {

class Collider;

// One particle meeting a collider: where, the surface normal there, the particle's velocity
// just before, and the collider it met.
struct ParticleCollisionEvent {
    glm::vec3 intersection{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 velocity{0.0f};
    Ref<Collider> collider;
};

}  // namespace Engine
