#include "Engine/Render/TextMesh.h"

#include <algorithm>

#include "Engine/Core/Transform.h"

namespace Engine {

Bounds TextMesh::GetWorldBounds() const {
    std::size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') ++lines, current = 0;
        else longest = std::max(longest, ++current);
    }
    const glm::vec3 size(0.6f * characterSize * static_cast<float>(longest),
                         characterSize * lineSpacing * static_cast<float>(lines), 0.0f);
    const int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // The anchor is the point of the text block that sits on the object's position.
    const glm::vec3 centre((1 - column) * size.x * 0.5f, (row - 1) * size.y * 0.5f, 0.0f);
    const Transform* t = GetTransform();
    return Bounds(t->TransformPoint(centre), size * t->GetLossyScale());
}

}  // namespace Engine
