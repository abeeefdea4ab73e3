#pragma once
#include <set>
#include <string>
#include <vector>

#include "Engine/Storage/KeyValueStore.h"

namespace Engine {
class Object;
}  // namespace Engine

namespace Ombrix::Corvel::Inventory {

// Reads and writes the inventory's keys on the runtime's key-value store. A stored value that is
// corrupt or tampered is never trusted and never lost: the error names the key, the raw value is
// copied under BackupKey(key), and the value of an absent key is used instead.
class InventoryStore {
public:
    // `context` is the log context of the error lines (the inventory).
    explicit InventoryStore(const Engine::Object* context = nullptr);

    static std::string BackupKey(const std::string& key) { return key + ".corrupt"; }

    // A JSON array of strings; an empty list when absent or corrupt.
    std::vector<std::string> ReadIdList(const std::string& key);
    // The compact JSON form, no spaces.
    void WriteIdList(const std::string& key, const std::vector<std::string>& ids);

    // An int at or above `minimum`; `absent` when the key is absent or holds no whole number (or
    // one wider than an int), and `clampTo` when it is below the minimum.
    int ReadInt(const std::string& key, int absent, int minimum, int clampTo);
    void WriteInt(const std::string& key, int value);
    // Keys the game writes together, in one transaction.
    void WriteMany(const std::vector<Engine::KeyValueStore::Entry>& entries);

    // Logs the error, once per key for this store, and copies the raw value aside.
    void ReportCorrupt(const std::string& key, const std::string& problem, const std::string& fallback);

    static std::string EncodeIds(const std::vector<std::string>& ids);

private:
    Engine::KeyValueStore& Store() const;
    // The raw value as text, whichever type it is stored as.
    std::string RawText(const std::string& key) const;

    const Engine::Object* context_;
    std::set<std::string> reported_;
};

}  // namespace Ombrix::Corvel::Inventory
