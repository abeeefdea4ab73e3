/*
 * Keeps, per category, whether the next item needs a video, and stores the table as JSON text
 * under one key. LoadRVTable fills the entries or starts empty, lookups add missing categories on
 * demand, and each change writes the whole table back. SetWatchRV also switches one other category
 * back to money when all the others are on video.
 */
#include "Corvel/Shop/ShopCategoryRVTable.h"

#include "Corvel/Inventory/InventoryStore.h"
#include "Corvel/Shop/ShopCategory.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/JsonText.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Storage/StorageService.h"

namespace Ombrix::Corvel::Shop {

namespace {

Engine::KeyValueStore* Store() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    return runtime ? &runtime->GetService<Engine::StorageService>().Store() : nullptr;
}

}  // namespace

void ShopCategoryRVTable::LoadRVTable() {
    entries.clear();
    Engine::KeyValueStore* store = Store();
    if (store == nullptr) {
        Engine::Log::Error("The shop's RV table cannot load: no runtime is running.");
        return;
    }
    if (!store->HasKey(KeyRvTable)) {
        SaveRVTable();
        return;
    }
    // The fallback is a lone NUL, which is not JSON, so if the store returns it the table is
    // handled as corrupt.
    const std::string text = store->GetString(KeyRvTable, std::string(1, '\0'));
    if (!Parse(text, entries)) {
        entries.clear();
        Inventory::InventoryStore().ReportCorrupt(KeyRvTable, "is not a JSON object of RV entries", "an empty table");
        SaveRVTable();
    }
}

// A missing field keeps its default, but one wrongly typed field refuses the whole table; out may
// then be partly filled, which is why the loader clears it.
bool ShopCategoryRVTable::Parse(const std::string& text, Entries& out) {
    std::string error;
    const Engine::Json parsed = Engine::JsonText::Parse<Engine::Json>(text, error);
    if (!error.empty() || !parsed.is_object()) return false;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_object()) return false;
        RVEntry entry;
        if (auto it = value.find("WatchRv"); it != value.end()) {
            if (!it->is_boolean()) return false;
            entry.WatchRv = it->get<bool>();
        }
        if (auto it = value.find("LastUpdatedTicks"); it != value.end()) {
            if (!it->is_number_integer()) return false;
            entry.LastUpdatedTicks = it->get<std::int64_t>();
        }
        out.emplace_back(key, entry);
    }
    return true;
}

std::string ShopCategoryRVTable::ToJson() const {
    Engine::Json json = Engine::Json::object();
    for (const auto& [key, entry] : entries) {
        Engine::Json value = Engine::Json::object();
        value["WatchRv"] = entry.WatchRv;
        value["LastUpdatedTicks"] = entry.LastUpdatedTicks;
        json[key] = std::move(value);
    }
    // The replace handler puts a substitute character for invalid UTF-8 in a category name, where
    // the default handler would throw.
    return json.dump(-1, ' ', false, Engine::Json::error_handler_t::replace);
}

void ShopCategoryRVTable::SaveRVTable() const {
    if (Engine::KeyValueStore* store = Store()) store->SetString(KeyRvTable, ToJson());
}

std::string ShopCategoryRVTable::GetCategoryName(const ShopCategory& shopCategory) { return shopCategory.GetName() + "_rv"; }

// Use the returned reference before another entry is added, since growing the table may move it.
RVEntry& ShopCategoryRVTable::GetEntryForKey(const std::string& key) {
    for (auto& [name, entry] : entries) {
        if (name == key) return entry;
    }
    entries.emplace_back(key, RVEntry{});
    SaveRVTable();
    return entries.back().second;
}

bool ShopCategoryRVTable::GetWatchRV(const ShopCategory& shopCategory) { return GetEntryForKey(GetCategoryName(shopCategory)).WatchRv; }

void ShopCategoryRVTable::SetWatchRV(const ShopCategory& shopCategory, bool watchRv) {
    const std::string key = GetCategoryName(shopCategory);
    RVEntry& entry = GetEntryForKey(key);
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    const std::int64_t now = runtime ? runtime->GetService<Engine::LocalClock>().NowTicks() : 0;
    entry.WatchRv = watchRv;
    entry.LastUpdatedTicks = now;

    // Example at tick 100: A is set while B (ticks 10) and C (ticks 20) are on video, so B goes to
    // money with ticks 101. If C were on money, B would stay on video.
    RVEntry* oldest = nullptr;
    bool allOthersWatch = true;
    for (auto& [name, other] : entries) {
        if (name == key) continue;
        if (oldest == nullptr || other.LastUpdatedTicks < oldest->LastUpdatedTicks) oldest = &other;
        allOthersWatch = allOthersWatch && other.WatchRv;
    }
    if (oldest != nullptr && allOthersWatch) {
        oldest->WatchRv = false;
        // One tick later than the entry just set, so the freed category ranks behind it when the
        // oldest is next sought.
        oldest->LastUpdatedTicks = now + 1;
    }
    SaveRVTable();
}

}  // namespace Ombrix::Corvel::Shop
