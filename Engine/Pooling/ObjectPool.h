#pragma once
#include <map>
#include <vector>

#include "Engine/Core/Ref.h"

namespace Engine {

class Runtime;
class SceneObject;
class Template;

// Instances of templates kept for reuse (Runtime::GetService<ObjectPool>()): one free list per
// template, under a persistent root "[Pool]" whose children are inactive. Get hands out a free
// instance (or a new copy) active at the given place; Release takes it back, inactive, under
// the root. An instance destroyed elsewhere is dropped from its list and never handed out.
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

    struct List {
        std::vector<Ref<SceneObject>> free;
        int created = 0;
    };
    Runtime& runtime_;
    Ref<SceneObject> root_;
    std::map<const Template*, List> lists_;
    // Every instance made, with a handle that tells a live one from a new object at its address.
    std::map<const SceneObject*, std::pair<const Template*, Ref<SceneObject>>> owner_;
};

}  // namespace Engine
