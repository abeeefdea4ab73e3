#pragma once
#include <map>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Runtime;
class SceneObject;
class Template;

// Instances of templates kept for reuse (Runtime::GetService<ObjectPool>()): one free list per
// template, under a persistent root "[Pool]" whose children are inactive. Get hands out a free
// instance (or a new copy) active at the given place; Release takes it back, inactive, under
// the root. An instance destroyed elsewhere is dropped from its list and never handed out.
// Lists are keyed by the template's id, never its address: once a template is unloaded its
// parked instances are destroyed (at the next new instance), and a later template at the same
// address starts a list of its own.
class ObjectPool {
public:
    explicit ObjectPool(Runtime& runtime);
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // Null (with an error) when the template is missing or empty. Without a parent the instance
    // is a root of the active scene.
    SceneObject* Get(const Template* source, SceneObject* parent = nullptr);
    // Instances not from this pool are destroyed (with a warning); releasing twice is ignored.
    void Release(SceneObject* instance);

    int CountFree(const Template* source) const;
    int CountCreated(const Template* source) const;

private:
    SceneObject* Root();
    // Drops the lists of unloaded templates (destroying their parked instances) and the records
    // of instances destroyed elsewhere, so neither grows over a long run.
    void Purge();

    struct List {
        Ref<Template> source;
        std::vector<Ref<SceneObject>> free;
        int created = 0;
    };
    Runtime& runtime_;
    Ref<SceneObject> root_;
    // By the template's object id, not its address: an unloaded template's address may be
    // reused by another one, which must not be handed the first one's instances.
    std::map<ObjectId, List> lists_;
    // Every instance made, with a handle that tells a live one from a new object at its address.
    std::map<const SceneObject*, std::pair<ObjectId, Ref<SceneObject>>> owner_;
};

}  // namespace Engine
