#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

class AssetDatabase;

// State of one content file being read: where errors go and how local ids resolve. Every
// problem becomes one error line "file: field.path: message" and the load goes on.
class LoadContext {
public:
    LoadContext(std::string file, AssetDatabase* assets);

    const std::string& File() const { return file_; }
    AssetDatabase* Assets() const { return assets_; }

    void Error(const std::string& path, const std::string& message);
    // Errors reported through this context so far.
    int ErrorCount() const { return errors_; }
    // Distinct problems reported by any context of this process, for the program's start-up
    // warning (a file read twice counts once).
    static std::size_t ProcessProblemCount();

    // Local ids of the objects and components of the file, for references between them.
    void RegisterId(long long id, Object* object, const std::string& path);
    Object* FindId(long long id) const;
    // `assign` gets the object with that id once the whole file is built; it returns false when
    // the object is of the wrong class.
    void DeferReference(long long id, std::string path, std::function<bool(Object*)> assign);
    // Resolves the deferred references, then runs the checks deferred with DeferCheck.
    void ResolveReferences();
    // `check` runs once the file's references are resolved (see Component::CheckContent).
    void DeferCheck(std::function<void(LoadContext&)> check);

    static std::string Join(const std::string& path, const std::string& field);
    static std::string Index(const std::string& path, std::size_t index);

private:
    struct Pending {
        long long id;
        std::string path;
        std::function<bool(Object*)> assign;
    };
    std::string file_;
    AssetDatabase* assets_;
    std::unordered_map<long long, Object*> ids_;
    std::vector<Pending> pending_;
    std::vector<std::function<void(LoadContext&)>> checks_;
    int errors_ = 0;
};

}  // namespace Engine
