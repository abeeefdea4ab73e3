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
    bool HasOwnInstance() const { return owned_ != nullptr && shared_.Get() == owned_.get(); }

private:
    Ref<Mesh> shared_;
    std::unique_ptr<Mesh> owned_;
};

}  // namespace Engine
