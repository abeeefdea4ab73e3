#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Mesh/Mesh.h"

namespace Engine {

// Mesh files in the Wavefront OBJ text format, the subset content needs:
//   v x y z          position
//   vt u v           texture coordinate (channel 0; v up, as in our textures)
//   vn x y z         normal
//   f a b c ...      a face of 3+ corners, each "p", "p/t", "p//n" or "p/t/n"; 1-based indices,
//                    negative ones count back from the latest; polygons are fanned into triangles
//   usemtl name      starts a new sub-mesh
// Comments (#), o, g, s and mtllib lines are ignored. Corners that share position, coordinate
// and normal share one vertex. Without normals in the file they are recomputed.
class MeshFile {
public:
    // Null with `error` set ("<path>:<line>: <message>") when the file cannot be read or parsed.
    static std::unique_ptr<Mesh> Load(const std::string& path, std::string& error);
    // The same for text already in memory; `sourceName` names it in errors and becomes the mesh name.
    static std::unique_ptr<Mesh> Parse(std::string_view text, const std::string& sourceName, std::string& error);
    // The whole file's bytes; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& out);
};

}  // namespace Engine
