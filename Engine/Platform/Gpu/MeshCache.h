#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/Mesh/Mesh.h"

namespace Engine::Platform {

// GL buffers of engine meshes, rebuilt only when a mesh's version changed. Attributes: 0
// position, 1 normal, 2 uv0, 3 colour, 4 uv1; missing ones read as constants (normal +Y, white).
class MeshCache {
public:
    struct GpuMesh {
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        std::vector<Mesh::SubMesh> subMeshes;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // Null for a mesh without triangles.
    const GpuMesh* Get(const Mesh* mesh);
    void Prune();
    std::uint64_t UploadCount() const { return uploads_; }

private:
    struct Entry {
        Ref<Mesh> mesh;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };
    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Free(GpuMesh& gpu);

    std::map<ObjectId, Entry> entries_;
    std::uint64_t uploads_ = 0;
};

}  // namespace Engine::Platform
