/*
 * Tracks the mesh in use: shared_ refers to the current one, while owned_ or held_ keeps it alive
 * where the filter has a stake in it.
 */
#include "Engine/Mesh/MeshFilter.h"

#include "Engine/Core/HeldOrBorrowed.h"

namespace Engine {

void MeshFilter::SetSharedMesh(Mesh* mesh) {
    shared_ = mesh;
    // Passing in the mesh already owned or held must not destroy it.
    if (owned_ && owned_.get() != mesh) owned_.reset();
    if (held_.get() != mesh) held_.reset();
}

std::shared_ptr<Mesh> MeshFilter::GetMeshAsset() const {
    return HeldOrBorrowed(held_, shared_.Get());
}

void MeshFilter::SetMeshAsset(std::shared_ptr<Mesh> mesh) {
    // Reads the pointer before the move below empties mesh.
    SetSharedMesh(mesh.get());
    held_ = std::move(mesh);
}

Mesh* MeshFilter::GetMesh() {
    if (HasOwnInstance()) return owned_.get();
    Mesh* source = shared_.Get();
    auto instance = source != nullptr ? source->Clone() : std::make_unique<Mesh>("Mesh");
    instance->SetName(instance->GetName() + " Instance");
    owned_ = std::move(instance);
    shared_ = owned_.get();
    return owned_.get();
}

void MeshFilter::SetMesh(std::unique_ptr<Mesh> mesh) {
    held_.reset();
    owned_ = std::move(mesh);
    shared_ = owned_.get();
}

}  // namespace Engine
