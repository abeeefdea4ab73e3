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
// the root. An instance destroyed elsewhere is dropped from its list and never handed out. A
// template that is unloaded takes its parked instances with it (a template read again later, even
// at the same address, starts a list of its own).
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
    // Destroys the parked instances of templates that are gone and forgets those templates and
    // the instances that no longer exist.
    void DropGone();

    struct List {
        Ref<Template> source;
        std::vector<Ref<SceneObject>> free;
        int created = 0;
    };
    Runtime& runtime_;
    Ref<SceneObject> root_;
    std::map<const Template*, List> lists_;
    // Every instance made, with a handle that tells a live one from a new object at its address.
    // The template by handle, so a new template at a gone one's address is not taken for it.
    std::map<const SceneObject*, std::pair<Ref<Template>, Ref<SceneObject>>> owner_;
};

}  // namespace Engine
