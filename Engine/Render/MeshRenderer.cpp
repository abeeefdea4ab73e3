/*
 * Computes a mesh renderer's world box from the corners of the mesh's local bounds.
 */
#include "Engine/Render/MeshRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"

namespace Engine {

Bounds MeshRenderer::GetWorldBounds() const {
    const Transform* t = GetTransform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
    if (mesh == nullptr || mesh->GetVertexCount() == 0) return Bounds(t->GetPosition(), glm::vec3(0.0f));
    const glm::mat4 m = t->GetLocalToWorldMatrix();
    const auto corners = mesh->GetBounds().GetCorners();
    Bounds out(glm::vec3(m * glm::vec4(corners[0], 1.0f)), glm::vec3(0.0f));
    // Under rotation any corner may become the extreme one, so transforming just the minimum and
    // maximum would give too small a box.
    for (const glm::vec3& c : corners) out.Encapsulate(glm::vec3(m * glm::vec4(c, 1.0f)));
    return out;
}

}  // namespace Engine
