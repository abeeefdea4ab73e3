/*
 * Does the untemplated half of the blackboard's writes. The header's templates reject null, choose
 * the key and build the entry, then call in here. Add and update both end by writing the slot and
 * differ only in when they warn.
 */
#include "Kerno/BB/Blackboard.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/TypeName.h"

namespace Ombrix::Kerno::BB {

void Blackboard::WarnNullAdd() { Engine::Log::Warning("Trying to add a null object."); }
void Blackboard::WarnNullUpdate() { Engine::Log::Warning("Trying to update with a null object."); }

void Blackboard::InternalAdd(const std::type_info& type, Entry entry) {
    // Tests for the key, not a live object: an entry whose engine object is gone still causes the
    // warning.
    if (storage_.count(type) != 0) {
        Engine::Log::Warning("You are adding a new object of type '" + Engine::SimpleTypeName(type) +
                             "' to the storage while there is another of that type in there");
    }
    // The warning does not stop the write; the new entry replaces the old one.
    storage_[type] = std::move(entry);
}

void Blackboard::InternalUpdate(const std::type_info& type, Entry entry) {
    if (storage_.count(type) == 0) {
        Engine::Log::Warning("You are updating an object of type '" + Engine::SimpleTypeName(type) +
                             "' to the storage but there is no object that type in there, adding instead");
    }
    storage_[type] = std::move(entry);
}

}  // namespace Ombrix::Kerno::BB
