// Meshes as content: OBJ files load as mesh assets, and a mesh filter names its mesh by path.
#include <fstream>
#include <sstream>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Mesh/MeshFile.h"
#include "Engine/Mesh/MeshFilter.h"

namespace {

std::shared_ptr<Engine::Object> LoadObj(const std::filesystem::path& file, Engine::LoadContext& ctx) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    std::unique_ptr<Engine::Mesh> mesh = Engine::MeshFile::Parse(text.str(), file.stem().string(), error);
    if (!mesh) {
        ctx.Error("", error);
        return nullptr;
    }
    return std::shared_ptr<Engine::Mesh>(std::move(mesh));
}

const bool kObjLoader = [] {
    Engine::AssetDatabase::RegisterLoader(".obj", &LoadObj);
    return true;
}();

}  // namespace

ENGINE_CONTENT_TYPE(Engine::MeshFilter) {
    type.Base<Engine::Component>().Property("Mesh", &Engine::MeshFilter::GetMeshAsset, &Engine::MeshFilter::SetMeshAsset);
}
