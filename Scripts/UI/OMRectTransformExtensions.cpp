/*
 * Converts a world position into a destination rectangle's local coordinates in two steps, from
 * world to screen and from screen to local. The overload that takes an element only passes on its
 * transform's position.
 */
#include "Scripts/UI/OMRectTransformExtensions.h"

#include "Engine/Core/Transform.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

glm::vec2 OMRectTransformExtensions::GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(Engine::RectTransform& origin,
                                                                                                  Engine::RectTransform& destination) {
    return GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(origin.GetTransform()->GetPosition(), destination);
}

glm::vec2 OMRectTransformExtensions::GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(const glm::vec3& worldPosition,
                                                                                                  Engine::RectTransform& destination) {
    // Both steps take a null camera, as suits overlay canvases; they must agree, or the point
    // would land elsewhere.
    const glm::vec2 screen = Engine::RectTransformUtility::WorldToScreenPoint(nullptr, worldPosition);
    glm::vec2 local(0.0f);
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(destination, screen, nullptr, local);
    return local;
}
