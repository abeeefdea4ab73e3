/*
 * Turns paths inside the resources folder into shared objects, reading each file through the
 * loader registered for its extension. LoadObject is the centre: it reduces the path to a key
 * without extension, asks the cache, and only then finds the file and runs the loader. Loaders can
 * come back into LoadObject for the assets they refer to, so a stack of keys being read records
 * who needed whom and a set of keys cuts cycles. The name index, the unloading and the dependency
 * walk all work on the same keys.
 */
#include "Engine/Content/AssetDatabase.h"

#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Engine/Content/Asset.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/JsonText.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Texture2D.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

fs::path& ExplicitDefaultRoot() {
    static fs::path root;
    return root;
}

// A function-local static exists from its first use, so loaders can be registered during static
// initialisation from any source file, whatever order those run in.
std::vector<std::pair<std::string, AssetDatabase::Loader>>& Loaders() {
    static std::vector<std::pair<std::string, AssetDatabase::Loader>> loaders;
    return loaders;
}

bool ReadText(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

std::shared_ptr<Object> LoadJsonAsset(const fs::path& file, LoadContext& ctx) {
    std::string text;
    if (!ReadText(file, text)) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    std::string error;
    Json json = JsonText::Parse(text, error);
    // A failed parse is a discarded value with the reason in `error`; it has to be ruled out
    // before any member is looked up.
    if (json.is_discarded()) {
        ctx.Error("", error);
        return nullptr;
    }
    // The order of the tests matters: members may be looked up only in an object, and the type of
    // "Class" asked only once it is there.
    if (!json.is_object() || !json.contains("Class") || !json["Class"].is_string()) {
        ctx.Error("Class", "missing: an asset file names its class");
        return nullptr;
    }
    const std::string className = json["Class"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Find(className);
    if (type == nullptr) {
        ctx.Error("Class", "unknown class '" + className + "'");
        return nullptr;
    }
    std::unique_ptr<Object> object = TypeRegistry::Create(className);
    // Data assets, and engine objects shared by path such as materials; never scene parts.
    if (object == nullptr || dynamic_cast<Component*>(object.get()) != nullptr) {
        ctx.Error("Class", "'" + className + "' is not an asset class");
        return nullptr;
    }
    std::shared_ptr<Object> shared(std::move(object));
    shared->SetName(file.stem().string());
    // An Asset may override how it reads its file; other objects get the same field loading that
    // Asset does by default.
    if (auto* asset = dynamic_cast<Asset*>(shared.get())) asset->LoadFromJson(json, ctx);
    else TypeRegistry::LoadFields(*shared, json, ctx, "", {"Class"});
    // An asset file has no objects of its own: any reference by id in it dangles.
    ctx.ResolveReferences();
    return shared;
}

std::shared_ptr<Object> LoadPng(const fs::path& file, LoadContext& ctx) {
    int w = 0, h = 0, channels = 0;
    // The 4 asks for RGBA whatever the file holds, so each row is w * 4 bytes; `channels` receives
    // the file's own count and is not used.
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (pixels == nullptr) {
        ctx.Error("", std::string("is not a readable PNG image (") + stbi_failure_reason() + ")");
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA8, file.stem().string());
    auto& bytes = texture->Bytes();
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Image rows run top to bottom, texture rows bottom to top.
    for (int y = 0; y < h; ++y) {
        // With h = 4, image row 0 lands in texture row 3 and image row 3 in texture row 0.
        std::memcpy(bytes.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(pixels);
    // Images tile on models (materials scale their coordinates); quads clamp on their own.
    texture->SetWrapMode(WrapMode::Repeat);
    texture->MarkChanged();
    return texture;
}

std::shared_ptr<Object> LoadText(const fs::path& file, LoadContext& ctx) {
    auto asset = std::make_shared<TextAsset>();
    if (!ReadText(file, asset->text)) {
        ctx.Error("", "cannot be read");
        return nullptr;
    }
    asset->SetName(file.stem().string());
    return asset;
}

// The initialiser runs for its side effect. Among these three the order counts too: for a path
// without extension, a .json file is found before a .png of the same name.
const bool kBuiltInLoaders = [] {
    AssetDatabase::RegisterLoader(".json", &LoadJsonAsset);
    AssetDatabase::RegisterLoader(".png", &LoadPng);
    AssetDatabase::RegisterLoader(".txt", &LoadText);
    return true;
}();

// A path a content file may name: relative, inside Resources, no "..".
bool IsSafeRelative(const std::string& path) {
    if (path.empty()) return false;
    fs::path p(path);
    // On Windows "C:x" is not absolute yet names a drive, so the root name is tested as well.
    if (p.is_absolute() || p.has_root_name()) return false;
    // Compares whole path parts: "a..b" passes, while "a/../b" is refused even though it would end
    // up inside.
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

std::string WithoutExtension(const std::string& path) {
    fs::path p(path);
    // Only extensions with a loader are dropped: "UI/Logo.png" becomes "UI/Logo", but
    // "Levels/v1.2" keeps its ".2" as part of the name.
    for (const auto& [ext, loader] : Loaders()) {
        if (p.extension() == ext) return p.replace_extension().generic_string();
    }
    return fs::path(path).generic_string();
}

}  // namespace

AssetDatabase::AssetDatabase(Runtime&) : root_(DefaultContentRoot()) {}
AssetDatabase::AssetDatabase(fs::path contentRoot) : root_(std::move(contentRoot)) {}
AssetDatabase::~AssetDatabase() = default;

void AssetDatabase::SetDefaultContentRoot(fs::path root) { ExplicitDefaultRoot() = std::move(root); }

fs::path AssetDatabase::DefaultContentRoot() {
    if (!ExplicitDefaultRoot().empty()) return ExplicitDefaultRoot();
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("LIDORO_CONTENT_DIR"); env != nullptr && *env != '\0') return env;
    // Made absolute here, so a later change of the working directory does not move the root.
    if (fs::is_directory("Content")) return fs::absolute("Content");
    // Development default: the source tree's content.
    return fs::path(LIDORO_SOURCE_DIR) / "Content";
}

void AssetDatabase::RegisterLoader(const std::string& extension, Loader loader) {
    auto& loaders = Loaders();
    auto it = std::find_if(loaders.begin(), loaders.end(), [&](const auto& l) { return l.first == extension; });
    // Thrown during static initialisation this ends the program at startup, so a clash cannot go
    // unnoticed.
    if (it != loaders.end()) throw std::logic_error("two asset loaders for '" + extension + "'");
    loaders.emplace_back(extension, std::move(loader));
}

std::vector<std::string> AssetDatabase::LoaderExtensions() {
    std::vector<std::string> out;
    for (const auto& l : Loaders()) out.push_back(l.first);
    return out;
}

void AssetDatabase::SetContentRoot(fs::path root) {
    root_ = std::move(root);
    // Everything below was derived from the old root. The name index must be marked unbuilt along
    // with being emptied, or FindPathByName would go on answering from an empty map.
    cache_.clear();
    pinned_.clear();
    byName_.clear();
    dependencies_.clear();
    nameIndexBuilt_ = false;
}

fs::path AssetDatabase::ResolveFile(const std::string& path, const std::string& key) const {
    const fs::path base = ResourcesFolder() / path;
    // An extension written out picks exactly that file, if it exists; otherwise the key is tried
    // with each loader's extension in turn.
    if (fs::path(path).has_extension() && fs::is_regular_file(base)) return base;
    for (const auto& [ext, loader] : Loaders()) {
        fs::path candidate = ResourcesFolder() / (key + ext);
        if (fs::is_regular_file(candidate)) return candidate;
    }
    return {};
}

std::shared_ptr<Object> AssetDatabase::LoadObject(const std::string& path) {
    if (!IsSafeRelative(path)) {
        if (!path.empty()) Log::Error("Asset path '" + path + "' must stay inside the resources folder");
        return nullptr;
    }
    // The cache answers without touching the disk; only a miss looks for the file.
    const std::string key = WithoutExtension(path);
    // Recorded before the cache is asked, so an asset already loaded still counts as needed by the
    // one being read. An asset naming itself is left out, and a repeated need keeps its first
    // place.
    if (!readStack_.empty() && readStack_.back() != key) {
        std::vector<std::string>& needs = dependencies_[readStack_.back()];
        if (std::find(needs.begin(), needs.end(), key) == needs.end()) needs.push_back(key);
    }
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    const fs::path file = ResolveFile(path, key);
    if (file.empty()) return nullptr;
    auto loader = std::find_if(Loaders().begin(), Loaders().end(), [&](const auto& l) { return l.first == file.extension(); });
    // Reached when the path spelled out an existing file whose extension has no loader.
    if (loader == Loaders().end()) return nullptr;
    // Two assets naming each other: the inner load of the first one yields none.
    if (!loading_.insert(key).second) return nullptr;
    // The file lies below the content folder by construction: naming it needs no disk lookup.
    LoadContext ctx(file.lexically_relative(root_).generic_string(), this);
    // Counted before the loader runs, so failed reads count as well.
    ++diskLoads_;
    // A new read replaces what the last one recorded; needs that are gone from the file must not
    // linger.
    dependencies_[key].clear();
    readStack_.push_back(key);
    // Undoes both marks even when the loader throws. A key left in `loading_` would make every
    // later load of an uncached asset return null.
    struct Unwind {
        AssetDatabase& db;
        const std::string& key;
        ~Unwind() {
            db.readStack_.pop_back();
            db.loading_.erase(key);
        }
    };
    std::shared_ptr<Object> object;
    {
        const Unwind unwind{*this, key};
        object = loader->second(file, ctx);
    }
    // Failures are not cached: the next request reads the file and reports its errors again.
    if (!object) return nullptr;
    // Set only after the loader is done, so GetPath() is still empty inside LoadFromJson.
    if (auto* asset = dynamic_cast<Asset*>(object.get())) asset->path_ = key;
    cache_.emplace(key, object);
    return object;
}

std::vector<std::string> AssetDatabase::KnownDependencies(const std::string& path) const {
    std::vector<std::string> order;
    // The starting asset counts as seen, so a cycle leading back to it does not list it.
    std::set<std::string> seen{WithoutExtension(path)};
    // Depth first, each asset after what it needs; a cycle is cut where it closes.
    struct Walk {
        const std::map<std::string, std::vector<std::string>>& deps;
        std::vector<std::string>& order;
        std::set<std::string>& seen;
        void From(const std::string& key) {
            auto it = deps.find(key);
            if (it == deps.end()) return;
            for (const std::string& need : it->second) {
                if (!seen.insert(need).second) continue;
                From(need);
                // Added after its own needs. If A needs B and C, and B needs C, the walk from A
                // gives C, B.
                order.push_back(need);
            }
        }
    };
    Walk{dependencies_, order, seen}.From(WithoutExtension(path));
    return order;
}

std::string AssetDatabase::FindPathByName(const std::string& name) {
    if (!nameIndexBuilt_) {
        nameIndexBuilt_ = true;
        for (const std::string& f : AllAssetFiles()) {
            const fs::path p(f);
            // emplace keeps the first entry and the files come sorted: of "A/Door.json" and
            // "B/Door.png", the name "Door" gives "A/Door". Files added after the index is built
            // are not found until the root is set again.
            byName_.emplace(p.stem().string(), WithoutExtension(f));
        }
    }
    auto it = byName_.find(name);
    return it == byName_.end() ? std::string() : it->second;
}

std::string AssetDatabase::PathOf(const Object* asset) const {
    if (asset == nullptr) return {};
    // Searches by identity through the whole cache, so the cost grows with the number of loaded
    // assets.
    for (const auto& [key, object] : cache_) {
        if (object.get() == asset) return key;
    }
    return {};
}

bool AssetDatabase::IsLoaded(const std::string& path) const { return cache_.count(WithoutExtension(path)) != 0; }

void AssetDatabase::Pin(const Object* asset) {
    // Stores the bare pointer, which owns nothing: the cache's share keeps the asset alive, and
    // the pin only stops UnloadUnusedAssets from dropping it.
    if (asset != nullptr) pinned_.insert(asset);
}

std::size_t AssetDatabase::UnloadUnusedAssets() {
    std::size_t released = 0;
    // Releasing one asset can free the ones it held, so repeat until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = cache_.begin(); it != cache_.end();) {
            // A count of 1 is the cache's own share. If A holds B and nothing else holds either, B
            // has 2 until A is erased; when B comes first in key order, it goes in the next pass.
            if (it->second.use_count() == 1 && pinned_.count(it->second.get()) == 0) {
                it = cache_.erase(it);
                ++released;
                changed = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

std::vector<std::string> AssetDatabase::LoadedPaths() const {
    std::vector<std::string> out;
    out.reserve(cache_.size());
    for (const auto& entry : cache_) out.push_back(entry.first);
    return out;
}

std::vector<std::string> AssetDatabase::AllAssetFiles() const {
    std::vector<std::string> out;
    const fs::path folder = ResourcesFolder();
    if (!fs::is_directory(folder)) return out;
    const auto exts = LoaderExtensions();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // The comparison is exact, so "X.PNG" is not matched by ".png".
        if (std::find(exts.begin(), exts.end(), entry.path().extension().string()) == exts.end()) continue;
        out.push_back(fs::relative(entry.path(), folder).generic_string());
    }
    // Directory iteration has no fixed order; FindPathByName relies on this sort to choose between
    // equal names.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace Engine
