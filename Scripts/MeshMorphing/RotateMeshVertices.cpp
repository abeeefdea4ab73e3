/*
 * Bakes a rotation into an object's mesh and takes the same rotation out of its local rotation.
 */
#include "Scripts/MeshMorphing/RotateMeshVertices.h"

#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/MeshFilter.h"

void RotateMeshVertices::RotateVertices(Engine::Transform& transform, const glm::vec3& degrees) {
    const glm::quat turn = Engine::Rotation::Euler(degrees);
    if (auto* filter = transform.GetSceneObject()->GetComponent<Engine::MeshFilter>(); filter != nullptr && filter->GetSharedMesh() != nullptr) {
        Engine::Mesh* mesh = filter->GetMesh();
        std::vector<glm::vec3> vertices = mesh->GetVertices();
        for (glm::vec3& v : vertices) v = turn * v;
        mesh->SetVertices(std::move(vertices));
        mesh->RecalculateNormals();
    }
    // The inverse goes on the right, next to the vertices: rotation * inverse(turn) * (turn * v)
    // equals rotation * v.
    transform.SetLocalRotation(transform.GetLocalRotation() * glm::inverse(turn));
}
