// Meshes as content: OBJ files load as mesh assets, and a mesh filter names its mesh by path.
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Mesh/MeshFile.h"
#include "Engine/Mesh/MeshFilter.h"

namespace {

// Reads the whole file, then parses it into a mesh named after the file without its extension. A
// failed read or parse is reported through ctx and gives null, so no half-built mesh is returned.
std::shared_ptr<Engine::Object> LoadObj(const std::filesystem::path& file, Engine::LoadContext& ctx) {
    std::string text;
    if (!Engine::MeshFile::ReadFile(file.string(), text)) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Engine::Mesh> mesh = Engine::MeshFile::Parse(text, file.stem().string(), error);
    if (!mesh) {
        ctx.Error("", error);
        return nullptr;
    }
    return std::shared_ptr<Engine::Mesh>(std::move(mesh));
}

// The bool exists so that its initialiser runs the registration during static initialisation,
// without a call from elsewhere.
const bool kObjLoader = [] {
    Engine::AssetDatabase::RegisterLoader(".obj", &LoadObj);
    return true;
}();

}  // namespace

ENGINE_CONTENT_TYPE(Engine::MeshFilter) {
    type.Base<Engine::Component>().Property("Mesh", &Engine::MeshFilter::GetMeshAsset, &Engine::MeshFilter::SetMeshAsset);
}
