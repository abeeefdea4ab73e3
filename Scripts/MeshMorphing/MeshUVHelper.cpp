/*
 * Halves the first texture coordinate set into a working copy, which UpdateMesh writes back whole;
 * an authored u of 0.8 starts at 0.4.
 */
#include "Scripts/MeshMorphing/MeshUVHelper.h"

#include <stdexcept>

MeshUVHelper::MeshUVHelper(Engine::Mesh* mesh_) : mesh(mesh_) {
    if (mesh_ == nullptr || mesh_->GetUV(0).size() != mesh_->GetVertexCount() || mesh_->GetVertexCount() == 0) {
        throw std::invalid_argument("MeshUVHelper needs a mesh with texture coordinates");
    }
    startUV = mesh_->GetUV(0);
    for (glm::vec2& uv : startUV) uv *= 0.5f;
    currentUV = startUV;
}

void MeshUVHelper::UpdateMesh() {
    if (Engine::Mesh* m = mesh.Get()) m->SetUV(0, currentUV);
}
