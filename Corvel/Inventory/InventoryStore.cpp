/*
 * Reads id lists and integers from the key-value store and checks each value before handing it on.
 * A value that fails a check goes through ReportCorrupt, which copies the raw text aside and logs
 * it, and the reader then returns a fallback. The writes pass straight through to the store.
 */
#include "Corvel/Inventory/InventoryStore.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "Engine/Content/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"

namespace Ombrix::Corvel::Inventory {
namespace {
// A value no stored string can be: the store hands it back when the key holds an int.
const std::string kNotAString("\x01\x02not-a-string");
}  // namespace

InventoryStore::InventoryStore(const Engine::Object* context) : context_(context) {}

Engine::KeyValueStore& InventoryStore::Store() const {
    return Engine::Runtime::Current().GetService<Engine::StorageService>().Store();
}

// A text equal to the marker means the key holds no string, so the value is read again as an
// integer and turned into text, with 0 when that fails too.
std::string InventoryStore::RawText(const std::string& key) const {
    const std::string text = Store().GetString(key, kNotAString);
    if (text != kNotAString) return text;
    return std::to_string(Store().GetInt64(key).value_or(0));
}

void InventoryStore::ReportCorrupt(const std::string& key, const std::string& problem, const std::string& fallback) {
    // The set lives as long as this store object. A repeated report returns here, so the backup
    // keeps the raw value of the first one.
    if (!reported_.insert(key).second) return;
    const std::string raw = RawText(key);
    Store().SetString(BackupKey(key), raw);
    Engine::Log::Error("Saved value of \"" + key + "\" " + problem + "; it was kept under \"" + BackupKey(key) +
                           "\" and " + fallback + " is used instead.",
                       context_);
}

std::vector<std::string> InventoryStore::ReadIdList(const std::string& key) {
    if (!Store().HasKey(key)) return {};
    const std::string text = Store().GetString(key, kNotAString);
    std::string ignored;
    // A non-string value becomes a null JSON value, which fails the array check like any other
    // wrong shape.
    const nlohmann::json parsed = text == kNotAString ? nlohmann::json() : Engine::JsonText::Parse<nlohmann::json>(text, ignored);
    bool valid = parsed.is_array();
    std::vector<std::string> ids;
    for (const auto& element : valid ? parsed : nlohmann::json::array()) {
        if (!element.is_string()) {
            valid = false;
            break;
        }
        ids.push_back(element.get<std::string>());
    }
    // One bad element rejects the whole list: ["a", 5] gives an empty list, not "a" alone.
    if (!valid) {
        ReportCorrupt(key, "is not a JSON array of strings", "an empty list");
        return {};
    }
    return ids;
}

std::string InventoryStore::EncodeIds(const std::vector<std::string>& ids) {
    // Indent -1 gives the one-line form. The replace handler substitutes invalid UTF-8, where the
    // default handler would throw.
    return nlohmann::json(ids).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void InventoryStore::WriteIdList(const std::string& key, const std::vector<std::string>& ids) {
    Store().SetString(key, EncodeIds(ids));
}

int InventoryStore::ReadInt(const std::string& key, int absent, int minimum, int clampTo) {
    Engine::KeyValueStore& store = Store();
    if (!store.HasKey(key)) return absent;
    const std::optional<std::int64_t> wide = store.GetInt64(key);
    if (!wide) {
        ReportCorrupt(key, "is not a whole number", std::to_string(absent));
        return absent;
    }
    // Checked at 64 bits, before the narrowing cast: 3000000000 is reported here instead of
    // turning into some other int.
    if (*wide < INT_MIN || *wide > INT_MAX) {
        ReportCorrupt(key, "(" + std::to_string(*wide) + ") is outside the range of whole numbers kept", std::to_string(absent));
        return absent;
    }
    const int value = static_cast<int>(*wide);
    // With minimum 0 and clampTo 0, a stored -5 is reported and read as 0; the stored value itself
    // stays unchanged.
    if (value < minimum) {
        ReportCorrupt(key, "(" + std::to_string(value) + ") is below " + std::to_string(minimum), std::to_string(clampTo));
        return clampTo;
    }
    return value;
}

void InventoryStore::WriteInt(const std::string& key, int value) { Store().SetInt(key, value); }

void InventoryStore::WriteMany(const std::vector<Engine::KeyValueStore::Entry>& entries) { Store().SetMany(entries); }

}  // namespace Ombrix::Corvel::Inventory
