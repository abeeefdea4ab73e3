#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace TestSupport {

// Writes an integer of any width straight into a key-value store's table, the way an older build
// or a hand-edited file could have; the store may be open at the same time.
inline void PlantInteger(const std::filesystem::path& storeFile, const std::string& key, std::int64_t value) {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    const bool ok = sqlite3_open(storeFile.c_str(), &db) == SQLITE_OK &&
                    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, value) VALUES (?1, ?2)", -1, &s, nullptr) == SQLITE_OK &&
                    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                    sqlite3_bind_int64(s, 2, value) == SQLITE_OK && sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    sqlite3_close(db);
    if (!ok) throw std::runtime_error("could not plant " + key + " in " + storeFile.string());
}

}  // namespace TestSupport
