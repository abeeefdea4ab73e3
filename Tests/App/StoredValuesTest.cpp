// Saved data damaged or written by another build: every key the game saves, holding a value of
// the wrong type, out of range or malformed, must never crash a start or a played level.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "Engine/Storage/SqliteKeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/App/RunLidoro.h"
#include "Tests/Support/PlantedValue.h"

namespace {

namespace fs = std::filesystem;
using AppTests::RunLidoro;
using AppTests::kShippedContent;
using AppTests::RunResult;


using Plant = std::function<void(const fs::path& store, const std::string& key)>;

// Values a damaged or foreign store may hold.
const std::vector<std::pair<const char*, Plant>>& BadValues() {
    static const std::vector<std::pair<const char*, Plant>> values = {
        {"huge integer", [](const fs::path& s, const std::string& k) { TestSupport::PlantInteger(s, k, INT64_MAX); }},
        {"negative integer", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetInt(k, -2147483647 - 1); }},
        {"text", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, "seven"); }},
        {"empty text", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, ""); }},
        {"broken JSON", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, "[\"a\", {\"b\": "); }},
        {"JSON of another shape", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, "{\"x\": [1, 2, {\"y\": null}]}"); }},
        {"deep JSON", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, std::string(100000, '[')); }},
        {"long text", [](const fs::path& s, const std::string& k) { Engine::SqliteKeyValueStore(s).SetString(k, std::string(1 << 20, 'x')); }},
    };
    return values;
}

class StoredValues : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(data); }
    fs::path Store() const { return data / Engine::StorageService::kStoreFileName; }
    RunResult Play() { return RunLidoro("--headless --autoplay --seconds 20 --data-dir " + data.string() + kShippedContent); }

    const fs::path data = testing::TempDir() + "lidoro-stored-values-" + std::to_string(getpid());
};

void ExpectCleanExit(const RunResult& r) {
    EXPECT_EQ(r.exitCode, 0) << r.output;
    for (const char* report : {"AddressSanitizer", "runtime error:", "terminate called", "stopped by an error"})
        EXPECT_EQ(r.output.find(report), std::string::npos) << report << "\n" << r.output;
}

TEST_F(StoredValues, BadValuesInEveryKeyTheGameSavesNeverCrashIt) {
    // The keys two played levels leave behind are the keys the game reads back, with the
    // inventory's keys that only later play writes.
    ASSERT_EQ(RunLidoro("--headless --autoplay --autoplay-levels 2 --data-dir " + data.string() + kShippedContent).exitCode, 0);
    std::vector<std::string> keys = {"vec_videno", "keshkolica.nagradi"};
    for (const auto& e : Engine::SqliteKeyValueStore(Store()).AllEntries()) keys.push_back(e.key);
    ASSERT_GE(keys.size(), 8u);

    // Each kind of bad value in every key at once.
    for (const auto& [name, plant] : BadValues()) {
        SCOPED_TRACE(name);
        for (const std::string& key : keys) plant(Store(), key);
        ExpectCleanExit(Play());
    }
    // Then one key at a time, each with a bad value chosen by a fixed seed, the others sound.
    std::mt19937 random(20261224);
    for (const std::string& key : keys) {
        fs::remove_all(data);
        ASSERT_EQ(Play().exitCode, 0);
        const auto& [name, plant] = BadValues()[random() % BadValues().size()];
        SCOPED_TRACE(key + ": " + name);
        plant(Store(), key);
        ExpectCleanExit(Play());
    }
}

}  // namespace
