/*
 * Opens one SQLite connection in the constructor and serves lookups and writes from statements
 * prepared once on it. Opening falls through stages: the file itself, a memory copy of it, a fresh
 * file after the old one has moved aside, and last an empty memory database, with Close between
 * stages so that the next starts from null handles. Lookups go through Find, which leaves select_
 * on its row, so a reader copies the value out before resetting it. The connection is opened
 * without SQLite's own mutex and the class adds no lock, so calls must not overlap between
 * threads.
 */
#include "Engine/Storage/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <system_error>

#include "Engine/Core/Assert.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {

// Runs SQL that returns at most one interesting value (the first column of the first row).
bool Exec(sqlite3* db, const char* sql, std::string& firstValue, std::string& error) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        // A failed prepare leaves the statement null, so there is nothing to finalize.
        return false;
    }
    int rc = 0;
    bool first = true;
    // Steps to the end although only the first row is kept: an error on a later row must still
    // fail the call. Without rows, firstValue keeps what the caller passed in.
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (first && sqlite3_column_count(s) > 0) {
            const auto* text = sqlite3_column_text(s, 0);
            firstValue = text ? reinterpret_cast<const char*>(text) : "";
        }
        first = false;
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db);
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    std::string ignored;
    return Exec(db, sql, ignored, error);
}

// Local time in 15 characters, which fit the buffer with their terminator. Two calls within one
// second give the same text, so MoveAside adds a number when needed.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A file: URI for the path, so flags like immutable=1 can be given.
std::string FileUri(const std::filesystem::path& path, const char* query) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string uri = "file:";
    // Read as unsigned so that bytes above 127 still shift to an index from 0 to 15. A space is
    // 0x20 and becomes "%20"; a '?' is 0x3F and becomes "%3F", where a bare one would start the
    // query too early.
    for (const unsigned char c : std::filesystem::absolute(path).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Appends to the file name itself, where operator/ would add a path component: "a.db" and "-wal"
// give "a.db-wal".
std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
    std::filesystem::path p = path;
    p += suffix;
    return p;
}

}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path path) : path_(std::move(path)) {
    std::error_code ec;
    // The error code is not looked at: a folder that cannot be made shows up as a failed open just
    // below.
    if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);

    std::string error;
    if (TryOpen(path_.string(), error)) {
        persistent_ = true;
        return;
    }
    // Closing the last connection would checkpoint the WAL into the bad file and delete it,
    // losing the saves that live only in the WAL: close without that, so both move aside intact.
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    // A sound file in a folder that cannot be written: keep playing on what was saved.
    std::string readError;
    if (std::filesystem::exists(path_, ec) && TryOpenReadOnlyCopy(readError)) {
        Log::Error("Key-value store '" + path_.string() + "' cannot be written (" + error +
                   "); saved values were read and new values are kept in memory until the game quits");
        // persistent_ stays false here: db_ is the memory copy, so later writes succeed without
        // reaching the file.
        return;
    }
    // A copy that failed in Prepare leaves a database and perhaps some statements behind; they
    // must go before TryOpen overwrites the pointers.
    Close();
    if (std::filesystem::exists(path_, ec)) {
        MoveAside();
        // Still empty when the rename failed or no name was free. The bad file is then still in
        // place, so no fresh store is tried there.
        if (!movedAside_.empty()) {
            Log::Error("Key-value store '" + path_.string() + "' could not be read (" + error + "); moved it to '" +
                       movedAside_.string() + "' and started a fresh store");
            if (TryOpen(path_.string(), error)) {
                persistent_ = true;
                return;
            }
            Close();
        }
    }
    Log::Error("Key-value store '" + path_.string() + "' cannot be used (" + error +
               "); saved values are kept in memory until the game quits");
    Close();
    std::string memoryError;
    // TryOpen works unchanged here: a memory database answers the WAL request with its own journal
    // mode instead of an error.
    const bool opened = TryOpen(":memory:", memoryError);
    ENGINE_ASSERT(opened, "an in-memory SQLite database must open");
}

SqliteKeyValueStore::~SqliteKeyValueStore() { Close(); }

// On failure db_ and any statements already prepared stay set for the caller to Close, because the
// constructor needs the handle to switch off the checkpoint first.
bool SqliteKeyValueStore::TryOpen(const std::string& location, std::string& error) {
    if (sqlite3_open_v2(location.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives back a handle even for a failed open, so that it can carry the
        // message; null means that none could be allocated.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // A lock held by another connection is waited for up to 2000 ms before the statement fails.
    sqlite3_busy_timeout(db_, 2000);
    // journal_mode is the first statement that reads the file, so it is where garbage shows.
    // NORMAL syncs at checkpoints only: a killed process loses nothing, a power cut may lose the
    // last writes but never leaves a torn database.
    if (!Exec(db_, "PRAGMA journal_mode=WAL", error) || !Exec(db_, "PRAGMA synchronous=NORMAL", error)) return false;
    return Prepare(error);
}

// Copies the pages through the backup API, so db_ is writable while the source is opened
// read-only. If Prepare fails after the copy, db_ is left for the caller to close.
bool SqliteKeyValueStore::TryOpenReadOnlyCopy(std::string& error) {
    sqlite3* source = nullptr;
    bool copied = false;
    // Plainly first (it sees a WAL left by a crash); immutable when not even the lock files can be made.
    for (const std::string& location : {FileUri(path_, "mode=ro"), FileUri(path_, "immutable=1")}) {
        // Drops the handle of the round before, which even a failed open may have left; closing
        // null does nothing.
        sqlite3_close_v2(source);
        source = nullptr;
        if (sqlite3_open_v2(location.c_str(), &source, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            error = source ? sqlite3_errmsg(source) : "out of memory";
            continue;
        }
        std::string check;
        // quick_check reports damage as rows, so the statement itself can succeed on a bad file;
        // only the answer "ok" passes.
        if (!Exec(source, "PRAGMA quick_check", check, error) || check != "ok") continue;
        copied = sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK;
        sqlite3_backup* backup = copied ? sqlite3_backup_init(db_, "main", source, "main") : nullptr;
        // A page count of -1 copies everything in one step, so SQLITE_DONE is the only full
        // success.
        copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // Needed whatever the step returned: an unfinished backup still holds both connections.
        if (backup != nullptr) sqlite3_backup_finish(backup);
        if (copied) break;
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        Close();
    }
    sqlite3_close_v2(source);
    return copied && Prepare(error);
}

bool SqliteKeyValueStore::Prepare(std::string& error) {
    std::string check;
    // The value column has no declared type, so integers and texts are stored as they were bound.
    // The getters depend on that to tell the two apart.
    if (!Exec(db_, "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", error) ||
        !Exec(db_, "PRAGMA quick_check", check, error)) {
        return false;
    }
    if (check != "ok") {
        error = "integrity check: " + check;
        return false;
    }
    auto prepare = [this](const char* sql, sqlite3_stmt*& out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &out, nullptr) == SQLITE_OK;
    };
    // "excluded" is the row the insert would have added, so saving an existing key replaces its
    // value, even with one of the other type.
    if (!prepare("SELECT value FROM entries WHERE key = ?1", select_) ||
        !prepare("INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 upsert_) ||
        !prepare("DELETE FROM entries WHERE key = ?1", delete_) || !prepare("DELETE FROM entries", deleteAll_)) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Works after a half-finished open and when called twice, since finalizing null does nothing and
// every pointer ends up null. Statements go first: sqlite3_close_v2 would otherwise keep the
// connection alive until the last one is finalized.
void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** s : {&select_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteKeyValueStore::MoveAside() {
    const std::string stamp = ".corrupt-" + Timestamp();
    std::error_code ec;
    // Several bad files in one second each get a name of their own; none overwrites another.
    std::filesystem::path target;
    // The first round tries the bare stamp, the others add "-1" to "-99", which makes 100 names.
    // The loop ends at the first free one.
    for (int n = 0; n < kMaxMovedAsideNames && target.empty(); ++n) {
        const auto candidate = WithSuffix(path_, n == 0 ? stamp : stamp + "-" + std::to_string(n));
        // A name also counts as taken when only a side file uses it, because a rename would
        // replace that file.
        const bool taken = std::filesystem::exists(candidate, ec) || std::filesystem::exists(WithSuffix(candidate, "-wal"), ec) ||
                           std::filesystem::exists(WithSuffix(candidate, "-shm"), ec);
        if (!taken) target = candidate;
    }
    if (target.empty()) {
        Log::Error("Key-value store '" + path_.string() + "': no free name to move the unreadable file aside (" +
                   WithSuffix(path_, stamp).string() + " and " + std::to_string(kMaxMovedAsideNames - 1) +
                   " numbered names are taken)");
        return;
    }
    std::filesystem::rename(path_, target, ec);
    // movedAside_ stays empty, which tells the constructor that the bad file has not moved.
    if (ec) return;
    movedAside_ = target;
    // The WAL may hold the last saves: it and its index go with the bad file.
    for (const char* suffix : {"-wal", "-shm"}) {
        // SQLite looks for a WAL under the database's full name plus "-wal", so the suffix goes
        // after the stamp and the moved file keeps its pairing.
        const auto file = WithSuffix(path_, suffix);
        if (std::filesystem::exists(file, ec)) std::filesystem::rename(file, WithSuffix(target, suffix), ec);
    }
}

bool SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, const char* what, const std::string& key) {
    const int rc = sqlite3_step(statement);
    // Makes the statement ready for the next write. After a failed step the reset reports the same
    // error again, so the message read below still describes it.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    Log::Error("Key-value store '" + path_.string() + "': could not " + what + " '" + key + "': " + sqlite3_errmsg(db_));
    return false;
}

bool SqliteKeyValueStore::Find(const std::string& key) const {
    // Parameters can be bound only while the statement is reset.
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(select_);
    // The open row keeps a read transaction going, so the caller must reset select_ once it has
    // read the column.
    if (rc == SQLITE_ROW) return true;
    // A failed read is logged and then looks like a missing key to the caller.
    if (rc != SQLITE_DONE) {
        Log::Error("Key-value store '" + path_.string() + "': could not read '" + key + "': " + sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    return false;
}

bool SqliteKeyValueStore::HasKey(const std::string& key) const {
    const bool found = Find(key);
    sqlite3_reset(select_);
    return found;
}

int SqliteKeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    const std::optional<std::int64_t> value = GetInt64(key);
    // The range is checked before the cast: a stored 3000000000 is above INT_MAX (2147483647) and
    // gives the default.
    return value && *value >= INT_MIN && *value <= INT_MAX ? static_cast<int>(*value) : defaultValue;
}

std::optional<std::int64_t> SqliteKeyValueStore::GetInt64(const std::string& key) const {
    std::optional<std::int64_t> value;
    // The type is checked first because sqlite3_column_int64 would convert a text such as "12" to
    // 12.
    if (Find(key) && sqlite3_column_type(select_, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(select_, 0);
    sqlite3_reset(select_);
    return value;
}

std::string SqliteKeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::string value = defaultValue;
    if (Find(key) && sqlite3_column_type(select_, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // Copied by byte count, so a NUL inside the text does not cut it, and before the reset,
        // which ends the pointer's life.
        value.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(select_, 0)));
    }
    sqlite3_reset(select_);
    return value;
}

std::vector<KeyValueStore::StoredEntry> SqliteKeyValueStore::AllEntries() const {
    std::vector<StoredEntry> out;
    sqlite3_stmt* all = nullptr;
    // Uses a statement of its own, leaving select_ alone. The key column has SQLite's default
    // BINARY collation, which gives the byte order.
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries ORDER BY key", -1, &all, nullptr) != SQLITE_OK) {
        Log::Error("Key-value store '" + path_.string() + "': could not list the keys: " + sqlite3_errmsg(db_));
        return out;
    }
    auto text = [all](int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(all, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(all, column))) : std::string();
    };
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        StoredEntry e{text(0), std::string()};
        if (sqlite3_column_type(all, 1) == SQLITE_INTEGER) e.value = static_cast<std::int64_t>(sqlite3_column_int64(all, 1));
        else e.value = text(1);
        out.push_back(std::move(e));
    }
    // After an error midway the entries read so far are still returned.
    if (rc != SQLITE_DONE) Log::Error("Key-value store '" + path_.string() + "': could not list the keys: " + sqlite3_errmsg(db_));
    sqlite3_finalize(all);
    return out;
}

// The result is dropped, so a caller learns of a failed save only from the log.
void SqliteKeyValueStore::SetInt(const std::string& key, int value) { BindEntry({key, value}); }

void SqliteKeyValueStore::SetString(const std::string& key, const std::string& value) { BindEntry({key, value}); }

// Outside a BEGIN the upsert commits by itself; called from SetMany it joins the open transaction.
bool SqliteKeyValueStore::BindEntry(const Entry& entry) {
    sqlite3_bind_text(upsert_, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&entry.value)) {
        sqlite3_bind_int(upsert_, 2, *number);
    } else {
        const std::string& text = std::get<std::string>(entry.value);
        sqlite3_bind_text(upsert_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return RunWrite(upsert_, "save", entry.key);
}

void SqliteKeyValueStore::SetMany(const std::vector<Entry>& entries) {
    std::string error;
    // IMMEDIATE takes the write lock at once, so a busy database shows up before the first entry
    // is written.
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) {
        Log::Error("Key-value store '" + path_.string() + "': could not start a batch write: " + error);
        return;
    }
    for (const Entry& entry : entries) {
        if (!BindEntry(entry)) {
            // Undoes the entries already written; RunWrite has logged the cause.
            Exec(db_, "ROLLBACK", error);
            return;
        }
    }
    if (!Exec(db_, "COMMIT", error)) {
        Log::Error("Key-value store '" + path_.string() + "': could not commit a batch write: " + error);
        // A commit that fails can leave the transaction open, and the next BEGIN would then be
        // refused.
        Exec(db_, "ROLLBACK", error);
    }
}

void SqliteKeyValueStore::DeleteKey(const std::string& key) {
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // Deleting a key that is not there changes no row and still counts as success.
    RunWrite(delete_, "delete", key);
}

// "every key" only fills the key's place in the log message.
void SqliteKeyValueStore::DeleteAll() { RunWrite(deleteAll_, "delete", "every key"); }

}  // namespace Engine
