/*
 * Gives each object an id and a slot in one static handle table, which is how a Ref finds out
 * whether its object still exists. The constructor acquires a slot and the destructor releases it
 * for reuse. Ids only count up, while slot indices come round again, told apart by generation.
 */
#include "Engine/Core/Object.h"

#include <vector>

#include "Engine/Core/Assert.h"

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeList;
    std::size_t live = 0;
    ObjectId nextId = 1;
};

Table& GetTable() {
    static Table table;
    return table;
}

}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {
    id_ = GetTable().nextId++;
    ObjectTable::Acquire(this, slot_, generation_);
}

Object::~Object() {
    destroyed_ = true;
    ObjectTable::Release(slot_);
}

Object* ObjectTable::Resolve(std::uint32_t index, std::uint32_t generation) {
    const Table& t = GetTable();
    // Also catches a default Ref, whose index is kInvalidIndex and which the table never grows to
    // include.
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    // If the object in slot 3 with generation 1 is deleted, the slot moves to 2, so old Refs
    // holding 3 and 1 stay null even after reuse.
    return s.generation == generation ? s.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return GetTable().live; }

void ObjectTable::Acquire(Object* object, std::uint32_t& index, std::uint32_t& generation) {
    Table& t = GetTable();
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        ENGINE_ASSERT(t.slots.size() < kInvalidIndex, "object handle table is full");
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = object;
    generation = s.generation;
    ++t.live;
}

void ObjectTable::Release(std::uint32_t index) {
    Table& t = GetTable();
    Slot& s = t.slots[index];
    s.object = nullptr;
    // Generation 0 is never handed out, so a default Ref can never match a slot.
    if (++s.generation == 0) s.generation = 1;
    t.freeList.push_back(index);
    --t.live;
}

}  // namespace Engine
