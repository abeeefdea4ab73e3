#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// The persistent key-value store of integers and strings. Every write is durable when the call
// returns. Reading a missing key (or one holding the other type) returns the default.
class KeyValueStore {
public:
    // One value of a batch write.
    struct Entry {
        std::string key;
        std::variant<int, std::string> value;
    };
    // One stored value as it is kept: an integer at full width or a string.
    struct StoredEntry {
        std::string key;
        std::variant<std::int64_t, std::string> value;
        friend bool operator==(const StoredEntry&, const StoredEntry&) = default;
    };

    virtual ~KeyValueStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // A stored integer outside the int range is never cut: it reads as the default.
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    // The stored integer at full width; empty when the key is absent or holds a string.
    virtual std::optional<std::int64_t> GetInt64(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Writes every entry in one transaction: after a crash the store holds all of them or none.
    virtual void SetMany(const std::vector<Entry>& entries) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every stored key with its value, in byte order of the keys.
    virtual std::vector<StoredEntry> AllEntries() const = 0;
};

}  // namespace Engine
