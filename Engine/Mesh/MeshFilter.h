#pragma once
#include <memory>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"

namespace Engine {

// The mesh an object shows. The shared mesh is an asset owned elsewhere (or handed over with
// SetMesh); GetMesh gives this object its own instance the first time it is called, so editing
// it never changes the shared asset.
class MeshFilter : public Component {
public:
    Mesh* GetSharedMesh() const { return shared_.Get(); }
    void SetSharedMesh(Mesh* mesh);
    // This object's own instance: a copy of the shared mesh made on first use (an empty mesh
    // when there is none). Later calls return the same instance until another mesh is set.
    Mesh* GetMesh();
    // Takes ownership and shows the mesh (procedural meshes).
    void SetMesh(std::unique_ptr<Mesh> mesh);
    // The shown mesh as the asset this filter keeps alive (content names it by path); another
    // mesh reads as a pointer that does not own it.
    std::shared_ptr<Mesh> GetMeshAsset() const;
    void SetMeshAsset(std::shared_ptr<Mesh> mesh);
    bool HasOwnInstance() const { return owned_ != nullptr && shared_.Get() == owned_.get(); }

private:
    Ref<Mesh> shared_;
    std::shared_ptr<Mesh> held_;
    std::unique_ptr<Mesh> owned_;
};

}  // namespace Engine
