/*
 * Keeps one static list of non-owning light pointers, joined in OnEnable and left in OnDisable,
 * and takes a light's direction from its transform.
 */
#include "Engine/Render/Light.h"

#include <algorithm>

#include "Engine/Core/Transform.h"

namespace Engine {
namespace {
std::vector<Light*>& EnabledLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

glm::vec3 Light::GetDirection() const { return GetTransform()->Forward(); }

const std::vector<Light*>& Light::GetEnabled() { return EnabledLights(); }
void Light::OnEnable() { EnabledLights().push_back(this); }
void Light::OnDisable() { std::erase(EnabledLights(), this); }

}  // namespace Engine
