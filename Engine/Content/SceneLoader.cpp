/*
 * Loads scenes by name, at once or spread over frames, and unloads them over frames. Both kinds of
 * load share the same path: Prepare checks the list, reads the file and creates the scene,
 * BuildNext builds one root at a time, and Activate resolves references and starts the hooks. The
 * synchronous load runs it in one call; the asynchronous calls only queue work, which RunStage
 * advances in the Input stage and reports through a SceneOperation.
 */
#include "Engine/Content/SceneLoader.h"

#include <fstream>
#include <sstream>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/HierarchyLoader.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/JsonText.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

// One load in progress. name must stay declared before ctx, whose initializer builds the file path
// from it.
struct SceneLoader::Pending {
    Pending(std::string n, LoadSceneMode m, AssetDatabase* assets) : name(std::move(n)), mode(m), ctx("Scenes/" + name + ".json", assets) {}
    std::string name;
    LoadSceneMode mode;
    LoadContext ctx;  // references resolve into objects built over several frames
    Json objects;
    std::size_t next = 0;
    Ref<Scene> scene;
    std::vector<HierarchyLoader::Root> roots;
    std::shared_ptr<SceneOperation> op;
};

namespace {

// Reads Scenes/<name>.json; null json after reporting through ctx.
Json ReadSceneFile(const std::filesystem::path& contentRoot, const std::string& name, LoadContext& ctx) {
    std::ifstream in(contentRoot / "Scenes" / (name + ".json"), std::ios::binary);
    if (!in) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    Json json = JsonText::Parse(text.str(), error);
    if (json.is_discarded()) {
        ctx.Error("", error);
        return nullptr;
    }
    if (!json.is_object()) {
        ctx.Error("", "expected {\"Objects\": [...]}");
        return nullptr;
    }
    for (const auto& [key, value] : json.items()) {
        // An unknown key is reported but does not stop the load.
        if (key != "Objects") ctx.Error(key, "unknown field of a scene");
    }
    // Without "Objects" the scene loads empty.
    return json.contains("Objects") ? json["Objects"] : Json::array();
}

}  // namespace

// Registered for the Input stage, where queued loads and unloads advance; the destructor takes it
// out again.
SceneLoader::SceneLoader(Runtime& runtime) : runtime_(runtime) { runtime_.AddSystem(FrameStage::Input, this); }
SceneLoader::~SceneLoader() { runtime_.RemoveSystem(this); }

const SceneList& SceneLoader::List() {
    const auto& root = runtime_.GetService<AssetDatabase>().ContentRoot();
    // Read again when the content root has changed since the last call, which replaces the list
    // behind references returned earlier.
    if (!list_ || listRoot_ != root) {
        list_ = SceneList::Load(root);
        listRoot_ = root;
    }
    return *list_;
}

// The scene is created last, so a name that is unlisted or disabled, or a file that cannot be
// read, leaves no empty scene behind. An "Objects" value of another type, such as a string, is
// reported and treated as an empty list.
bool SceneLoader::Prepare(const std::string& name, Pending& p) {
    const int index = List().IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + name + "' is not in the scene list");
        return false;
    }
    if (!List().IsEnabled(index)) {
        Log::Error("Scene '" + name + "' is disabled in the scene list");
        return false;
    }
    p.objects = ReadSceneFile(runtime_.GetService<AssetDatabase>().ContentRoot(), name, p.ctx);
    if (p.objects.is_null()) return false;
    if (!p.objects.is_array()) {
        p.ctx.Error("Objects", "expected a list of objects");
        p.objects = Json::array();
    }
    p.scene = &runtime_.GetScenes().CreateScene(name, "Scenes/" + name + ".json", index);
    return true;
}

void SceneLoader::BuildNext(Pending& p) {
    Scene* scene = p.scene.Get();
    if (scene == nullptr || p.next >= p.objects.size()) return;
    // Advances before building, so a root that yields no object is passed over and not tried
    // again.
    const std::size_t i = p.next++;
    bool persistent = false;
    if (SceneObject* root = HierarchyLoader::BuildRoot(p.objects[i], *scene, p.ctx, LoadContext::Index("Objects", i), &persistent)) {
        p.roots.push_back({root, persistent});
    }
}

// The order matters: references are resolved and persistent roots moved while everything is still
// suspended, so hooks see finished objects in their final scene.
void SceneLoader::Activate(Pending& p) {
    p.ctx.ResolveReferences();
    Scene* scene = p.scene.Get();
    if (scene == nullptr) return;
    SceneManager& scenes = runtime_.GetScenes();
    if (p.mode == LoadSceneMode::Single) {
        // Made active before the others are unloaded, so the scene that was active until now is
        // not removed while it still has that role.
        scenes.SetActiveScene(*scene);
        for (Scene* other : scenes.GetLoadedScenes()) {
            if (other != scene && !other->IsPersistent()) scenes.UnloadNow(*other);
        }
    }
    // Held as Refs because a hook of one root may destroy a later one, which the loop below then
    // skips.
    std::vector<Ref<SceneObject>> roots;
    for (const auto& r : p.roots) {
        if (r.persistent) r.object->MarkPersistent();
        roots.emplace_back(r.object);
    }
    // Services that create themselves must see the first scene's objects, and run before them.
    runtime_.RunStartupHooksOnce();
    for (auto& r : roots) {
        if (SceneObject* o = r.Get()) o->SetActivationSuspended(false);
    }
}

Scene* SceneLoader::LoadScene(const std::string& name, LoadSceneMode mode) {
    Pending p(name, mode, &runtime_.GetService<AssetDatabase>());
    if (!Prepare(name, p)) return nullptr;
    while (p.next < p.objects.size()) BuildNext(p);
    Activate(p);
    return p.scene.Get();
}

// On failure the returned operation is already finished and was given no scene; otherwise the
// scene exists at once but is filled frame by frame.
std::shared_ptr<SceneOperation> SceneLoader::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto p = std::make_unique<Pending>(name, mode, &runtime_.GetService<AssetDatabase>());
    p->op = std::make_shared<SceneOperation>();
    auto op = p->op;
    if (!Prepare(name, *p)) {
        op->Finish();
        return op;
    }
    op->scene_ = p->scene;
    loads_.push_back(std::move(p));
    return op;
}

std::shared_ptr<SceneOperation> SceneLoader::UnloadSceneAsync(Scene& scene) {
    auto op = std::make_shared<SceneOperation>();
    if (scene.IsPersistent()) {
        Log::Error("The persistent scene cannot be unloaded");
        op->Finish();
        return op;
    }
    // The root count at the time of the request is the base for the progress value.
    unloads_.push_back({op, Ref<Scene>(&scene), scene.GetRootCount()});
    return op;
}

// Does not consult the scene list. Errors inside the file do not change the result: true means
// only that its objects could be read.
bool SceneLoader::BuildInto(const std::filesystem::path& contentRoot, const std::string& name, Scene& scene, AssetDatabase* assets) {
    LoadContext ctx("Scenes/" + name + ".json", assets);
    const Json objects = ReadSceneFile(contentRoot, name, ctx);
    if (!objects.is_null()) {
        HierarchyLoader::BuildRoots(objects, scene, ctx, "Objects");
        ctx.ResolveReferences();
    }
    return !objects.is_null();
}

// Each Input stage builds at most one root, for the load at the front, but destroys one root for
// every queued unload.
void SceneLoader::RunStage(FrameStage stage) {
    if (stage != FrameStage::Input) return;
    // One load at a time, in request order, like a loading queue.
    if (!loads_.empty() && !loads_.front()->scene) {
        // The scene went while it was being built (a single load of another scene).
        auto op = loads_.front()->op;
        loads_.erase(loads_.begin());
        op->scene_.Reset();
        op->Finish();
    }
    if (!loads_.empty()) {
        Pending& p = *loads_.front();
        if (p.next < p.objects.size()) BuildNext(p);
        const std::size_t total = p.objects.size();
        // Building fills the first 0.9 of the progress: with two of four objects done it stands at
        // 0.45. An empty scene goes straight to 0.9 and is activated in the same call.
        p.op->progress_ = total == 0 ? 0.9f : 0.9f * static_cast<float>(p.next) / static_cast<float>(total);
        if (p.next >= total) {
            // Taken off the queue before Activate, so a hook that requests another load finds the
            // queue without this one.
            std::unique_ptr<Pending> done = std::move(loads_.front());
            loads_.erase(loads_.begin());
            Activate(*done);
            done->op->Finish();
        }
    }
    for (auto it = unloads_.begin(); it != unloads_.end();) {
        Scene* scene = it->scene.Get();
        if (scene != nullptr && scene->GetRootCount() > 0) {
            // Roots go from last to first. With one of four destroyed the progress is 0.25; the
            // scene itself is removed in the stage after its last root.
            DestroyNow(scene->GetRoot(scene->GetRootCount() - 1));
            it->op->progress_ = it->total == 0 ? 0.0f : 1.0f - static_cast<float>(scene->GetRootCount()) / static_cast<float>(it->total);
            ++it;
            continue;
        }
        // A scene that is already gone needs no unloading, but its operation is still finished
        // below.
        if (scene != nullptr) runtime_.GetScenes().UnloadNow(*scene);
        auto op = it->op;
        it = unloads_.erase(it);
        op->Finish();
    }
}

}  // namespace Engine
