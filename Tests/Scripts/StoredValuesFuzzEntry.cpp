/*
 * Turns raw bytes into saved values, plants them in a new SQLite store and checks how the game's
 * readers answer. ReadEveryKey drives it: Decode builds one map that serves both to fill the store
 * and to work out the answers CheckIdList and CheckInt expect. CheckRvTable and CheckMarks get no
 * map and compare a reader's second answer with its first or with a fixed one. The readers are
 * handed no store either, so the runtime and its StorageService must be set up before the first
 * check. The first failed check ends the run and leaves its reason in the problem text.
 */
#include "Tests/Scripts/StoredValuesFuzzEntry.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "Corvel/Inventory/InventorySettings.h"
#include "Corvel/Inventory/InventoryStore.h"
#include "Corvel/Levels/DelayPhase.h"
#include "Corvel/Shop/ShopCategoryRVTable.h"
#include "Corvel/UI/Tutorial.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/SqliteKeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"
#include "Scripts/Debug/DebugManager.h"
#include "Scripts/LidoroTutorialManager.h"
#include "Tests/Support/PlantedValue.h"

namespace StoredValuesFuzz {
namespace {

using Ombrix::Corvel::Inventory::InventorySettings;
using Ombrix::Corvel::Inventory::InventoryStore;
using Ombrix::Corvel::Shop::ShopCategoryRVTable;
using Value = std::variant<std::int64_t, std::string>;

// The tutorial hint and the phase the readers below are given; their keys are these names.
constexpr const char* kHintObject = "Hint";
constexpr const char* kPhaseObject = "Phase";

// Inputs name a key by its position here, so a key put in the middle changes what the existing
// corpus files plant.
const char* const kKeys[] = {
    InventorySettings::KeyInventory,
    InventorySettings::KeyViewedInventory,
    InventorySettings::KeyGrantedMoneyRewards,
    InventorySettings::KeyMoney,
    InventorySettings::KeyLastCompletedLevelIndex,
    InventorySettings::KeyLastCompletedUserViewableLevelNumber,
    ShopCategoryRVTable::KeyRvTable,
    DebugManager::DebugModeKey,
    "/Hint",
    kPhaseObject,
    "MusicManager",
    "SFXManager",
    "HapticsManager",
};
// Decode takes the key byte modulo this count, so every byte value names some key: with 13 keys,
// byte 3 and byte 16 both name KeyMoney. Adding a key changes where the higher bytes wrap.
constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

// Records: a key byte, a kind byte, then 8 little-endian bytes of an integer (even kind) or a
// 2-byte length and that many bytes of text (odd kind; cut short at the end of the input).
std::map<std::string, Value> Decode(const std::uint8_t* data, std::size_t size) {
    // One value per key: a later record for the same key replaces the earlier one, so the map
    // matches what the store ends up holding.
    std::map<std::string, Value> values;
    std::size_t at = 0;
    // A record needs both its key and kind bytes; a lone byte at the end is ignored.
    while (at + 2 <= size) {
        const std::string key = kKeys[data[at] % kKeyCount];
        const bool text = (data[at + 1] & 1) != 0;
        at += 2;
        if (!text) {
            std::uint64_t bits = 0;
            // An integer cut short keeps zeros in its missing high bytes: FA alone gives 250,
            // while eight FF bytes give -1 after the cast.
            for (int i = 0; i < 8 && at < size; ++i, ++at) bits |= static_cast<std::uint64_t>(data[at]) << (8 * i);
            values[key] = static_cast<std::int64_t>(bits);
        } else {
            std::size_t length = 0;
            for (int i = 0; i < 2 && at < size; ++i, ++at) length |= static_cast<std::size_t>(data[at]) << (8 * i);
            // Keeps the text inside the input: a stated length of 1280 with 3 bytes left becomes
            // 3.
            length = std::min(length, size - at);
            values[key] = std::string(reinterpret_cast<const char*>(data + at), length);
            at += length;
        }
    }
    return values;
}

// The ids a stored text holds when it is a JSON array of strings.
std::optional<std::vector<std::string>> IdsIn(const Value& value) {
    const auto* text = std::get_if<std::string>(&value);
    if (text == nullptr) return std::nullopt;
    // With exceptions turned off, malformed text parses to a discarded value, which is no array
    // and so ends in nullopt below. An empty array is still a sound list and gives an empty
    // vector, not nullopt.
    const nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    std::vector<std::string> ids;
    for (const auto& e : j) {
        if (!e.is_string()) return std::nullopt;
        ids.push_back(e.get<std::string>());
    }
    return ids;
}

// Three cases: an absent key must read as no ids, a sound list must read back with the same ids in
// the same order, and anything else must read as no ids and leave a copy under the backup key.
bool CheckIdList(Engine::KeyValueStore& store, const std::map<std::string, Value>& planted, const char* key, std::string& problem) {
    const std::vector<std::string> ids = InventoryStore().ReadIdList(key);
    const auto it = planted.find(key);
    if (it == planted.end()) {
        if (!ids.empty()) problem = std::string(key) + ": an absent list reads as " + std::to_string(ids.size()) + " ids";
        return ids.empty();
    }
    const std::optional<std::vector<std::string>> expected = IdsIn(it->second);
    if (expected) {
        if (ids != *expected) problem = std::string(key) + ": a sound list of " + std::to_string(expected->size()) + " ids reads differently";
        return ids == *expected;
    }
    if (!ids.empty()) {
        problem = std::string(key) + ": a value that is no list of strings reads as ids";
        return false;
    }
    // Looked up only after ReadIdList has run, since it is the read that has to put the refused
    // value aside.
    if (!store.HasKey(InventoryStore::BackupKey(key))) {
        problem = std::string(key) + ": a refused value was not kept aside";
        return false;
    }
    return true;
}

// Works out the expected answer from the planted value and compares it with ReadInt. It stays
// unset for text, where only the looser range test below applies.
bool CheckInt(const std::map<std::string, Value>& planted, const char* key, int absent, int minimum, int clampTo, std::string& problem) {
    const int read = InventoryStore().ReadInt(key, absent, minimum, clampTo);
    const auto it = planted.find(key);
    std::optional<int> expected;
    if (it == planted.end()) expected = absent;
    else if (const auto* number = std::get_if<std::int64_t>(&it->second)) {
        // The int range is tested first, so a number too wide for int counts as absent instead of
        // being clamped. For money, 2^40 must read as 250; for the last completed level index, -5
        // fits an int but lies under the minimum, so it must read as clampTo, -1.
        expected = *number < INT_MIN || *number > INT_MAX ? absent : *number < minimum ? clampTo : static_cast<int>(*number);
    }
    // Text that spells a number may be read as that number: any answer in the promised range.
    const bool ok = expected ? read == *expected : (read == absent || read == clampTo || read >= minimum);
    if (!ok) problem = std::string(key) + ": read as " + std::to_string(read);
    return ok;
}

bool CheckRvTable(std::string& problem) {
    ShopCategoryRVTable& table = ShopCategoryRVTable::Instance();
    table.LoadRVTable();
    // A copy, so the second load cannot alter the table it is compared with.
    const ShopCategoryRVTable::Entries first = table.GetEntries();
    // What it read (or fell back to) is saved again; reading that must give the same table.
    table.LoadRVTable();
    const ShopCategoryRVTable::Entries& second = table.GetEntries();
    bool same = first.size() == second.size();
    // Entries are compared position by position, so a changed order fails too. Testing same first
    // keeps the loop from indexing the second table when the sizes differ.
    for (std::size_t i = 0; same && i < first.size(); ++i) {
        same = first[i].first == second[i].first && first[i].second.WatchRv == second[i].second.WatchRv &&
               first[i].second.LastUpdatedTicks == second[i].second.LastUpdatedTicks;
    }
    if (!same) problem = "the RV table reads differently after it was saved again";
    return same;
}

bool CheckMarks(std::string& problem) {
    Engine::SceneObject* hint = Engine::SceneObject::Create(kHintObject);
    auto* tutorial = hint->AddComponent<Ombrix::Corvel::UI::Tutorial>();
    Engine::SceneObject* phaseObject = Engine::SceneObject::Create(kPhaseObject);
    auto* phase = phaseObject->AddComponent<Ombrix::Corvel::Levels::DelayPhase>();
    auto* manager = phaseObject->AddComponent<LidoroTutorialManager>();
    // These first answers are ignored, because the planted data may already hold a mark or some
    // unfit value under the same key. Only the second answers are fixed.
    tutorial->HasTutorialBeenShown(nullptr);
    manager->HasTutorialBeenShown(*phase);
    // Both record the hint as shown: asked again, it has been.
    if (!tutorial->HasTutorialBeenShown(nullptr) || !manager->HasTutorialBeenShown(*phase)) {
        problem = "a tutorial hint asked twice was not recorded as shown";
        return false;
    }
    auto* settings = phaseObject->AddComponent<Ombrix::Kerno::GameplaySettings::GameplaySettingsManager>();
    // No result is checked here; a planted value fails this step only by making LoadSettings
    // throw, which ReadEveryKey catches.
    for (const char* name : {"MusicManager", "SFXManager", "HapticsManager"}) settings->LoadSettings(name);
    return true;
}

// One store file per process, made anew for each input and removed at exit.
const std::filesystem::path& StoreFile() {
    // The process id in the name keeps fuzzing processes that run side by side out of each other's
    // store. SQLite may leave -wal and -shm files beside the database, so they are removed with
    // it.
    struct Scratch {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("lidoro-stored-values-fuzz-" + std::to_string(::getpid()) + ".sqlite3");
        // Uses the error_code form of remove, as an exception leaving a destructor would end the
        // process.
        ~Scratch() {
            std::error_code ignored;
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix, ignored);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

}  // namespace

// Hands out the static table itself, so the caller has nothing to free.
const char* const* Keys(std::size_t& count) {
    count = kKeyCount;
    return kKeys;
}

bool ReadEveryKey(const std::uint8_t* data, std::size_t size, std::string& problem) {
    const std::map<std::string, Value> planted = Decode(data, size);
    // Remembered so that the caller's level comes back at the end, whether the checks pass, fail
    // or throw.
    const Engine::LogLevel stderrLevel = Engine::Log::GetStderrLevel();
    Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
    bool ok = true;
    try {
        Engine::RuntimeOptions options;
        options.fixedStep = true;
        // Local to the try block, so the runtime has ended before the next call deletes the store
        // file.
        Engine::Runtime runtime(options);
        const std::filesystem::path& file = StoreFile();
        // Must come before the store is opened. A leftover -wal file could bring values of the
        // previous input into this one.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        auto owned = std::make_unique<Engine::SqliteKeyValueStore>(file);
        // Taken before the move below; moving the unique_ptr hands over ownership but leaves the
        // store object where it is, so the reference stays good.
        Engine::KeyValueStore& store = *owned;
        runtime.GetService<Engine::StorageService>().SetStore(std::move(owned));
        // Integers at any width, as an older build or a hand-edited file could hold them.
        for (const auto& [key, value] : planted) {
            if (const auto* number = std::get_if<std::int64_t>(&value)) TestSupport::PlantInteger(file, key, *number);
            else store.SetString(key, std::get<std::string>(value));
        }
        // The && chain stops at the first failure, so problem describes that one. INT_MIN as
        // minimum means no lower clamp: a stored money value of -7 must read as -7.
        ok = CheckIdList(store, planted, InventorySettings::KeyInventory, problem) &&
             CheckIdList(store, planted, InventorySettings::KeyViewedInventory, problem) &&
             CheckIdList(store, planted, InventorySettings::KeyGrantedMoneyRewards, problem) &&
             CheckInt(planted, InventorySettings::KeyMoney, 250, INT_MIN, 250, problem) &&
             CheckInt(planted, InventorySettings::KeyLastCompletedLevelIndex, -1, -1, -1, problem) &&
             CheckInt(planted, InventorySettings::KeyLastCompletedUserViewableLevelNumber, 1, 1, 1, problem) &&
             CheckInt(planted, DebugManager::DebugModeKey, 0, INT_MIN, 0, problem) && CheckRvTable(problem) && CheckMarks(problem);
    } catch (const std::exception& e) {
        problem = std::string("a reader threw: ") + e.what();
        ok = false;
    }
    Engine::Log::SetStderrLevel(stderrLevel);
    return ok;
}

}  // namespace StoredValuesFuzz
