#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {
class RectTransform;
}

// Maps UI positions between elements of screen-space overlay canvases.
class OMRectTransformExtensions {
public:
    // The origin element's position in the destination element's local rectangle coordinates.
    static glm::vec2 GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(Engine::RectTransform& origin,
                                                                                  Engine::RectTransform& destination);
    static glm::vec2 GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(const glm::vec3& worldPosition,
                                                                                  Engine::RectTransform& destination);
};
