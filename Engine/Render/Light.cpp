#include "Engine/Render/Light.h"

#include <algorithm>

#include "Engine/Core/Transform.h"

namespace Engine {
namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

glm::vec3 Light::GetDirection() const { return GetTransform()->Forward(); }

const std::vector<Light*>& Light::GetEnabled() { return Enabled(); }
void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() { std::erase(Enabled(), this); }

}  // namespace Engine
