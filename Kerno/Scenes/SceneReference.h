#pragma once
#include <memory>
#include <string>

#include "Engine/Content/FieldTraitsFwd.h"
#include "Engine/Content/SceneLoader.h"

namespace Ombrix::Kerno::Scenes {

// A validated reference to a scene of the scene list. In content only SceneName is written; the
// index and enabled flag are taken from the content folder's scene list when the reference is
// read, which keeps them in step with the list.
struct SceneReference {
    std::string SceneName;
    int sceneIndex = -1;
    bool sceneEnabled = false;

    // Throws SceneLoadException: no name, not in the list, or disabled there (in that order).
    void ValidateScene() const;
    Engine::Scene* LoadScene(Engine::LoadSceneMode mode) const;
    std::shared_ptr<Engine::SceneOperation> LoadSceneAsync(Engine::LoadSceneMode mode) const;
};

}  // namespace Ombrix::Kerno::Scenes

template <>
struct Engine::FieldTraits<Ombrix::Kerno::Scenes::SceneReference> {
    using Reference = Ombrix::Kerno::Scenes::SceneReference;
    static void Read(const Json& j, Reference& out, LoadContext& ctx, const std::string& path);
    static void Copy(Reference& dst, const Reference& src, const CopyContext&) { dst = src; }
    static Json Write(const Reference& r, const WriteContext& ctx);
};
