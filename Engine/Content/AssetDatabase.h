#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

class LoadContext;
class Runtime;

// The loaded assets of the built-in resources folder (<content>/Resources), by path without
// extension. Loads are cached; an asset stays while something holds it or it is pinned, and
// UnloadUnusedAssets releases the rest. A runtime service: Runtime::GetService<AssetDatabase>().
class AssetDatabase {
public:
    // Builds the asset of one file, or returns null after reporting why through ctx.
    using Loader = std::function<std::shared_ptr<Object>(const std::filesystem::path& file, LoadContext& ctx)>;

    explicit AssetDatabase(Runtime& runtime);
    explicit AssetDatabase(std::filesystem::path contentRoot);
    ~AssetDatabase();
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // The content folder new databases use: the one set here, else $LIDORO_CONTENT_DIR, else
    // ./Content when it exists, else the source tree's Content folder.
    static void SetDefaultContentRoot(std::filesystem::path root);
    static std::filesystem::path DefaultContentRoot();

    // Loaders by file extension (".json", ".png", ...); other layers add theirs at static
    // initialisation. Extensions are tried in registration order when a path has none.
    static void RegisterLoader(const std::string& extension, Loader loader);
    static std::vector<std::string> LoaderExtensions();

    const std::filesystem::path& ContentRoot() const { return root_; }
    std::filesystem::path ResourcesFolder() const { return root_ / "Resources"; }
    // Drops every cached asset not held elsewhere and points at another content folder.
    void SetContentRoot(std::filesystem::path root);

    // The asset at `path` (inside Resources, extension optional), or null when there is none.
    // No message for a missing file; a file that exists but is bad logs its errors.
    std::shared_ptr<Object> LoadObject(const std::string& path);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadObject(path));
    }
    // The first asset file (in path order) whose name is `name`, in any folder of Resources.
    template <class T>
    std::shared_ptr<T> LoadByName(const std::string& name) {
        std::string path = FindPathByName(name);
        return path.empty() ? nullptr : Load<T>(path);
    }
    std::string FindPathByName(const std::string& name);

    // Path without extension of a loaded asset, "" for anything else.
    std::string PathOf(const Object* asset) const;
    bool IsLoaded(const std::string& path) const;
    // Keeps an asset across UnloadUnusedAssets (settings reached globally).
    void Pin(const Object* asset);
    // Releases every asset nothing holds; returns how many went.
    std::size_t UnloadUnusedAssets();

    // Every asset file under Resources with a loader, as paths with extension, in path order.
    std::vector<std::string> AllAssetFiles() const;
    // The paths (without extension) of the loaded assets, in path order.
    std::vector<std::string> LoadedPaths() const;
    // How many assets were read from their files so far: loads the cache did not answer.
    std::size_t DiskLoadCount() const { return diskLoads_; }
    // The assets `path` loaded while it was last read from its file, and the ones they loaded,
    // each after the assets it needs (nothing when it was never read). Kept after unloading: a
    // read-ahead can then take them one at a time instead of all in one frame.
    std::vector<std::string> KnownDependencies(const std::string& path) const;

private:
    std::filesystem::path ResolveFile(const std::string& path, const std::string& key) const;

    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<Object>> cache_;
    std::set<const Object*> pinned_;
    std::set<std::string> loading_;
    std::map<std::string, std::string> byName_;
    bool nameIndexBuilt_ = false;
    std::size_t diskLoads_ = 0;
    // The assets being read from their files, innermost last, and what each one loaded.
    std::vector<std::string> readStack_;
    std::map<std::string, std::vector<std::string>> dependencies_;
};

}  // namespace Engine
