/*
 * Gathers the errors, ids and postponed work of one content file. While objects are built, ids are
 * registered and references are queued; ResolveReferences then matches the two, so a reference may
 * come before its target in the file. Error lines also go to a set shared by the whole process.
 */
#include "Engine/Content/LoadContext.h"

#include <set>

#include "Engine/Core/Log.h"

namespace Engine {

LoadContext::LoadContext(std::string file, AssetDatabase* assets) : file_(std::move(file)), assets_(assets) {}

namespace {
std::set<std::string>& ProcessProblems() {
    static std::set<std::string> problems;
    return problems;
}
}  // namespace

void LoadContext::Error(const std::string& path, const std::string& message) {
    ++errors_;
    const std::string line = path.empty() ? file_ + ": " + message : file_ + ": " + path + ": " + message;
    // The set drops a repeated line, while errors_ counts it again.
    ProcessProblems().insert(line);
    Log::Error(line);
}

std::size_t LoadContext::ProcessProblemCount() { return ProcessProblems().size(); }

// On a duplicate the first object keeps the id, and references resolve to it.
void LoadContext::RegisterId(long long id, Object* object, const std::string& path) {
    if (!ids_.emplace(id, object).second) Error(path, "id " + std::to_string(id) + " is used twice");
}

Object* LoadContext::FindId(long long id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

void LoadContext::DeferReference(long long id, std::string path, std::function<bool(Object*)> assign) {
    pending_.push_back({id, std::move(path), std::move(assign)});
}

// Both queues are swapped into locals before they run, so a callback may defer more work without
// disturbing the loop. A check deferred by another check waits for the next call.
void LoadContext::ResolveReferences() {
    std::vector<Pending> pending;
    pending.swap(pending_);
    for (auto& p : pending) {
        Object* target = FindId(p.id);
        if (target == nullptr) {
            Error(p.path, "no object or component with id " + std::to_string(p.id) + " in this file");
        } else if (!p.assign(target)) {
            Error(p.path, "id " + std::to_string(p.id) + " names '" + target->GetName() + "', which is of the wrong class");
        }
    }
    std::vector<std::function<void(LoadContext&)>> checks;
    checks.swap(checks_);
    for (auto& check : checks) check(*this);
}

void LoadContext::DeferCheck(std::function<void(LoadContext&)> check) { checks_.push_back(std::move(check)); }

std::string LoadContext::Join(const std::string& path, const std::string& field) {
    return path.empty() ? field : path + "." + field;
}

std::string LoadContext::Index(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace Engine
