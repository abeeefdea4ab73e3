#include "Engine/Render/Light.h"

#include "Engine/Core/Transform.h"

namespace Engine {

glm::vec3 Light::GetDirection() const { return GetTransform()->Forward(); }

}  // namespace Engine
