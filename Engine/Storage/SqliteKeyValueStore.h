#pragma once
#include <filesystem>
#include <string>

#include "Engine/Storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The key-value store on an SQLite database in WAL mode with synchronous=NORMAL. Each write (or
// batch) is its own transaction, committed before the call returns: a process killed right after a
// call never loses it; a power cut may lose the last writes but leaves a sound database.
//
// A file that is not a readable database is moved aside as "<name>.corrupt-<YYYYMMDD-HHMMSS>"
// (or "...-<n>" when that name is taken; its WAL and WAL index with it, untouched), an error is
// logged and a fresh store is created in its place. When even that fails (no writable folder,
// no free name), the store keeps values in memory for this run, starting from what a sound but
// unwritable file holds, and logs an error: the game goes on either way. A failed write is
// logged as an error.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    // Names tried for moving a bad file aside within one second.
    static constexpr int kMaxMovedAsideNames = 100;

    explicit SqliteKeyValueStore(std::filesystem::path path);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::optional<std::int64_t> GetInt64(const std::string& key) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetMany(const std::vector<Entry>& entries) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<StoredEntry> AllEntries() const override;

    const std::filesystem::path& GetPath() const { return path_; }
    // False when the file could not be used and values live in memory only.
    bool IsPersistent() const { return persistent_; }
    // Where an unreadable file was moved when the store opened; empty when none was.
    const std::filesystem::path& GetMovedAsidePath() const { return movedAside_; }

private:
    bool TryOpen(const std::string& location, std::string& error);
    // Reads the file without writing anything into an in-memory database.
    bool TryOpenReadOnlyCopy(std::string& error);
    // Creates the table when missing, checks the file and prepares the statements.
    bool Prepare(std::string& error);
    void Close();
    void MoveAside();
    // Runs a prepared statement to completion; logs and answers false on failure.
    bool RunWrite(sqlite3_stmt* statement, const char* what, const std::string& key);
    bool BindEntry(const Entry& entry);
    // Steps a lookup; true with the statement on its row when the key exists.
    bool Find(const std::string& key) const;

    std::filesystem::path path_;
    std::filesystem::path movedAside_;
    bool persistent_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace Engine
