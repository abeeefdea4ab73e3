/*
 * Keeps one set of GL buffers per mesh id and hands them out by pointer. Get compares the stored
 * version with the mesh's and calls Upload when they differ; Upload creates the GL names on first
 * use and refills them afterwards, while Prune and the destructor release them through Free.
 * Upload and Free make GL calls, so the context that owns the buffers must be current, during
 * destruction too.
 */
#include "Engine/Platform/Gpu/MeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Engine::Platform {
namespace {

// Interleaved vertex as the mesh shader reads it.
struct Vertex {
    float position[3];
    float normal[3];
    float uv0[2];
    float color[4];
    float uv1[2];
};

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [id, e] : entries_) Free(e.gpu);
}

const MeshCache::GpuMesh* MeshCache::Get(const Mesh* mesh) {
    if (!mesh || mesh->GetTriangleCount() == 0) return nullptr;
    // The first request for an id creates its entry here, with vao 0. Map nodes do not move, so
    // the returned pointer holds until Prune erases the entry or the cache dies.
    Entry& e = entries_[mesh->GetId()];
    // The version alone is not enough: an entry whose earlier mesh is gone could hold the same
    // number by chance.
    if (e.version != mesh->GetVersion() || !e.mesh.IsAlive()) {
        e.mesh = Ref<Mesh>(const_cast<Mesh*>(mesh));
        Upload(*mesh, e.gpu);
        e.version = mesh->GetVersion();
        ++uploads_;
    }
    return &e.gpu;
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    // Later uploads reuse the names; glBufferData replaces the storage, so the vertex count may
    // change.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const auto& pos = mesh.GetVertices();
    const auto& nrm = mesh.GetNormals();
    const auto& uv0 = mesh.GetUV(0);
    const auto& uv1 = mesh.GetUV(1);
    const auto& col = mesh.GetColors();
    std::vector<Vertex> vertices(pos.size());
    for (std::size_t i = 0; i < pos.size(); ++i) {
        Vertex& v = vertices[i];
        v = Vertex{{pos[i].x, pos[i].y, pos[i].z}, {0, 1, 0}, {0, 0}, {1, 1, 1, 1}, {0, 0}};
        if (!nrm.empty()) v.normal[0] = nrm[i].x, v.normal[1] = nrm[i].y, v.normal[2] = nrm[i].z;
        if (!uv0.empty()) v.uv0[0] = uv0[i].x, v.uv0[1] = uv0[i].y;
        if (!uv1.empty()) v.uv1[0] = uv1[i].x, v.uv1[1] = uv1[i].y;
        if (!col.empty()) v.color[0] = col[i].r, v.color[1] = col[i].g, v.color[2] = col[i].b, v.color[3] = col[i].a;
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this index buffer binding, so it must be bound first. Drawing then
    // needs only the vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    const auto& tris = mesh.GetTriangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint32_t)), tris.data(), GL_STATIC_DRAW);
    const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 3, offsetof(Vertex, normal));
    attribute(2, 2, offsetof(Vertex, uv0));
    attribute(3, 4, offsetof(Vertex, color));
    attribute(4, 2, offsetof(Vertex, uv1));
    glBindVertexArray(0);
    gpu.subMeshes = mesh.GetSubMeshes();
    // One range over all indices, so the draw loops need no special case: two triangles give {0,
    // 6}.
    if (gpu.subMeshes.empty()) gpu.subMeshes.push_back({0, static_cast<std::uint32_t>(tris.size())});
}

void MeshCache::Free(GpuMesh& gpu) {
    // The vao doubles as the "was uploaded" mark, and the reset below makes a second Free do
    // nothing.
    if (gpu.vao == 0) return;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    gpu = {};
}

void MeshCache::Prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.mesh.IsAlive()) {
            Free(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine::Platform
