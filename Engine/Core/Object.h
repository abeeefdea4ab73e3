#pragma once
#include <cstdint>
#include <string>

namespace Engine {

using ObjectId = std::uint64_t;

// Base of every engine object: scene objects, components, assets, textures, materials, meshes.
//
// Lifecycle contract:
// - The id is unique for the life of the process and never reused.
// - "Destroyed" is set once destruction has begun (its hooks are running or it is gone). A deferred
//   destroy does not set it before the end of the frame: until then the object, and every Ref to
//   it, stays usable.
// - Deleting the object invalidates every Ref to it at once.
// Objects are created and deleted on the main thread only.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    ObjectId GetId() const { return id_; }
    bool IsDestroyed() const { return destroyed_; }

    // Slot in the handle table; used by Ref.
    std::uint32_t HandleIndex() const { return slot_; }
    std::uint32_t HandleGeneration() const { return generation_; }

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    friend class Lifecycle;
    std::string name_;
    ObjectId id_;
    std::uint32_t slot_;
    std::uint32_t generation_;
    bool destroyed_ = false;
};

// Generational handle table behind Ref: a slot holds the live object and a generation that
// changes when the object is deleted.
class ObjectTable {
public:
    static constexpr std::uint32_t kInvalidIndex = 0xFFFFFFFFu;

    static Object* Resolve(std::uint32_t index, std::uint32_t generation);
    static std::size_t LiveCount();

private:
    friend class Object;
    static void Acquire(Object* object, std::uint32_t& index, std::uint32_t& generation);
    static void Release(std::uint32_t index);
};

}  // namespace Engine
