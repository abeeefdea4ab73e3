/*
 * Exercises a key-value store kept in a SQLite file, using real files in a temporary folder: typed
 * reads, batches, reopening, killed writers, and files or folders the store cannot use. Many tests
 * write through one store, let it close at the end of a scope or statement, then open the same
 * path again to see what reached the disk. The crash tests do the writing in a forked child that
 * dies by SIGKILL. The damaged-file tests plant bytes first, then compare the moved file, the log
 * and the fresh store. A log capture has to exist before the open it watches, because the checked
 * messages come from opening.
 */
#include "Engine/Storage/SqliteKeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/PlantedValue.h"
#include "Tests/Support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Gives each test its own data folder. The folder is a fixture member, so it is removed only after
// the stores declared in the test body are destroyed and their files closed.
class KeyValueStoreTest : public ::testing::Test {
protected:
    fs::path StorePath() const { return folder.Path() / "store.sqlite3"; }

    TestSupport::ScopedDataFolder folder;
};

// Reads raw bytes with no newline translation, so results can be compared exactly. A file that
// cannot be opened reads as an empty string, so a caller that needs the file to exist must check
// for that.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so a store opened
    // next sees all the bytes. Earlier content is replaced, not appended to.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(KeyValueStoreTest, WideIntegersAreReadWholeAndNeverCut) {
    // The temporary store closes at the end of this statement, so a store file is already there
    // when the first value is planted.
    Engine::SqliteKeyValueStore(StorePath()).SetInt("created", 1);
    // The values sit on and beyond the int limits. 2^32 + 1 is the telling one: cut to 32 bits it
    // would read as 1, a believable number, where INT_MAX + 1 would turn into INT_MIN.
    const std::int64_t values[] = {INT_MAX, INT_MIN, std::int64_t{INT_MAX} + 1, (std::int64_t{1} << 32) + 1, INT64_MAX, -INT64_MAX};
    for (const std::int64_t value : values) {
        SCOPED_TRACE(value);
        TestSupport::PlantInteger(StorePath(), "zadnjo_nivo", value);
        Engine::SqliteKeyValueStore store(StorePath());
        EXPECT_EQ(store.GetInt64("zadnjo_nivo"), value);
        const bool fits = value >= INT_MIN && value <= INT_MAX;
        // A value outside int yields the caller's default: 2147483648 gives 7, while INT_MAX
        // itself still comes back whole.
        EXPECT_EQ(store.GetInt("zadnjo_nivo", 7), fits ? static_cast<int>(value) : 7);
    }
    Engine::SqliteKeyValueStore store(StorePath());
    store.SetString("text", "12");
    // The text "12" looks like a number but was stored as a string, so the integer read reports no
    // value, just as for a missing key.
    EXPECT_FALSE(store.GetInt64("text").has_value());
    EXPECT_FALSE(store.GetInt64("missing").has_value());
}

TEST_F(KeyValueStoreTest, BatchWritesEveryKey) {
    Engine::SqliteKeyValueStore store(StorePath());
    store.SetInt("zadnjo_nivo", 1);
    // One batch overwrites an existing key, adds a new one and mixes integers with a string.
    store.SetMany({{"zadnjo_nivo", 4}, {"zadnjo_nivo_za_pokazuenje", 6}, {"torbicka", std::string("[\"a\"]")}});
    EXPECT_EQ(store.GetInt("zadnjo_nivo"), 4);
    EXPECT_EQ(store.GetInt("zadnjo_nivo_za_pokazuenje"), 6);
    EXPECT_EQ(store.GetString("torbicka"), "[\"a\"]");
    // An empty batch must not leave a transaction open. The check below reads through a second
    // store, which would not see a write still waiting for its commit.
    store.SetMany({});
    store.SetInt("after", 2);
    EXPECT_EQ(Engine::SqliteKeyValueStore(StorePath()).GetInt("after"), 2) << "the store writes on after an empty batch";
}

// A child writes the two progress keys over and over and is killed at a random moment: the
// store must hold both keys of one batch or neither, never one ahead of the other.
TEST_F(KeyValueStoreTest, AllEntriesListsEveryKeyInByteOrderWithItsStoredType) {
    using Stored = Engine::KeyValueStore::StoredEntry;
    Engine::SqliteKeyValueStore store(StorePath());
    EXPECT_TRUE(store.AllEntries().empty());
    store.SetString("b", "12");
    store.SetInt("a", 3);
    store.SetInt("B", -1);
    // The key is "a" followed by the two UTF-8 bytes of an accented letter, with an empty string
    // as its value; the entry must be listed as an empty string, not dropped.
    store.SetString("a\xc3\xa9", "");
    store.SetInt("gone", 5);
    store.DeleteKey("gone");
    // Keys compare byte by byte: "B" is 0x42, "a" 0x61, "a" plus 0xC3 0xA9 comes after its own
    // prefix, and "b" is 0x62. Sorting without regard to case would put "a" before "B". The
    // deleted key is absent.
    const std::vector<Stored> expected = {{"B", std::int64_t{-1}}, {"a", std::int64_t{3}}, {"a\xc3\xa9", std::string()}, {"b", std::string("12")}};
    EXPECT_EQ(store.AllEntries(), expected);
    // A wide integer planted by another program is listed whole.
    TestSupport::PlantInteger(StorePath(), "a", INT64_MAX);
    // Index 1 is "a", since "B" sorts first; the planted value has replaced the earlier 3.
    EXPECT_EQ(Engine::SqliteKeyValueStore(StorePath()).AllEntries()[1], (Stored{"a", std::int64_t{INT64_MAX}}));
}

// Checks that a batch is atomic under sudden death. A child writes the pair (i, i + 2) in an
// endless loop until it is killed, then the parent opens the store and requires both keys or
// neither, always 2 apart. The rounds share one file, so each child carries on from what the last
// one left.
TEST_F(KeyValueStoreTest, KilledDuringBatchWritesHoldsBothKeysOrNeither) {
    const fs::path path = StorePath();
    // Creates the file before the first fork, so no child is killed while creating it.
    Engine::SqliteKeyValueStore(path).SetInt("created", 1);
    int kills = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Engine::SqliteKeyValueStore store(path);
            // With nothing stored, the default -1 makes the first batch (0, 2); later children
            // start one above the stored number. The loop has no exit, so the child never runs on
            // into the parent's code.
            for (int i = store.GetInt("zadnjo_nivo", -1) + 1;; ++i) {
                store.SetMany({{"zadnjo_nivo", i}, {"zadnjo_nivo_za_pokazuenje", i + 2}});
            }
        }
        // The delay changes with the round but is the same on each run: 3000, 10919, 18838, then
        // 6757 microseconds, and never above 22999. The kills therefore land at different points
        // of the write cycle.
        usleep(static_cast<useconds_t>(3000 + (round * 7919) % 20000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting for the child makes sure it is dead and its file locks are released before the
        // parent opens the store.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++kills;

        Engine::SqliteKeyValueStore store(path);
        ASSERT_EQ(store.HasKey("zadnjo_nivo"), store.HasKey("zadnjo_nivo_za_pokazuenje")) << "round " << round;
        if (store.HasKey("zadnjo_nivo")) {
            ASSERT_EQ(store.GetInt("zadnjo_nivo_za_pokazuenje"), store.GetInt("zadnjo_nivo") + 2) << "round " << round;
        }
    }
    // A child that ended by itself instead of by a signal would leave this count short.
    EXPECT_EQ(kills, 30);
    // The first batch stores 0, so a value above 0 proves that at least one more batch was
    // committed. Without this, the loop would also pass if no child ever wrote.
    EXPECT_GT(Engine::SqliteKeyValueStore(path).GetInt("zadnjo_nivo", -1), 0) << "the children got to write";
}

// The folder cannot take the store's lock and log files (here: a directory where the WAL goes),
// but the database itself is sound: what it holds is read, new values live in memory.
TEST_F(KeyValueStoreTest, UnwritableStoreIsReadAndKeepsNewValuesInMemory) {
    {
        // The scope closes the store, and closing the last connection removes SQLite's WAL file.
        // That frees the name for the directory created next.
        Engine::SqliteKeyValueStore store(StorePath());
        store.SetInt("zadnjo_nivo", 5);
        store.SetString("torbicka", "[\"tile_blue\"]");
    }
    fs::path wal = StorePath();
    wal += "-wal";
    fs::create_directory(wal);
    TestSupport::LogCapture log;
    {
        Engine::SqliteKeyValueStore store(StorePath());
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_TRUE(store.GetMovedAsidePath().empty()) << "a sound file is never moved aside";
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        // rfind with position 0 asks whether the text starts with the prefix. The reason in
        // parentheses is left open here, and the next check looks for the wording after it.
        EXPECT_EQ(log.Entries()[0].message.rfind("Key-value store '" + StorePath().string() + "' cannot be written (", 0), 0u)
            << log.Entries()[0].message;
        EXPECT_NE(log.Entries()[0].message.find("); saved values were read and new values are kept in memory until the game quits"),
                  std::string::npos);
        EXPECT_EQ(store.GetInt("zadnjo_nivo"), 5);
        EXPECT_EQ(store.GetString("torbicka"), "[\"tile_blue\"]");
        store.SetInt("zadnjo_nivo", 6);
        EXPECT_EQ(store.GetInt("zadnjo_nivo"), 6);
    }
    // With the directory gone the store opens normally again. It reads 5, not 6, because the
    // second value was held only in memory.
    fs::remove(wal);
    EXPECT_EQ(Engine::SqliteKeyValueStore(StorePath()).GetInt("zadnjo_nivo"), 5) << "the file was left as it was";
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopening) {
    {
        // This scope closes the first store, so the reads below are answered from the file and not
        // from anything the first object held.
        Engine::SqliteKeyValueStore store(StorePath());
        store.SetInt("keshkolica", 1250);
        store.SetString("torbicka", R"(["tile_blue","edge_stone"])");
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", -7);
        store.SetString("gone", "x");
        store.DeleteKey("gone");
    }
    Engine::SqliteKeyValueStore store(StorePath());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("keshkolica"), 1250);
    EXPECT_EQ(store.GetString("torbicka"), R"(["tile_blue","edge_stone"])");
    EXPECT_EQ(store.GetInt("overwritten"), -7);
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetString("gone", "default"), "default");
}

TEST_F(KeyValueStoreTest, TypesKeysAndDefaults) {
    Engine::SqliteKeyValueStore store(StorePath());
    store.SetInt("number", 3);
    store.SetString("text", "42");
    store.SetString("empty", "");
    // Keys and values are data, never SQL.
    const std::string hostile = "x'); DROP TABLE entries; --";
    store.SetString(hostile, "still here");
    store.SetString("unicode", "bazen \xC5\xA1\xC4\x8D \xF0\x9F\x8F\x8A");

    // Reads do not convert between types: a key of the other type behaves like a missing one and
    // yields the default. The text "42" is therefore not read as the integer 42.
    EXPECT_EQ(store.GetString("number", "d"), "d") << "an int is not a string";
    EXPECT_EQ(store.GetInt("text", -1), -1) << "a string is not an int";
    // An empty string is a stored value, so the key exists and the default "d" is not used.
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("empty", "d"), "");
    EXPECT_EQ(store.GetString(hostile), "still here");
    EXPECT_EQ(store.GetString("unicode"), "bazen \xC5\xA1\xC4\x8D \xF0\x9F\x8F\x8A");
    EXPECT_EQ(store.GetInt("missing", 9), 9);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("number"));
    EXPECT_FALSE(store.HasKey(hostile));
    // Clearing must leave the store usable, so a write and a read follow it.
    store.SetInt("after", 1);
    EXPECT_EQ(store.GetInt("after"), 1);
}

TEST_F(KeyValueStoreTest, WriteIsDurableWhenTheCallReturns) {
    const fs::path path = StorePath();
    {
        // Closed before the fork, because a SQLite connection must not be carried into a child
        // process.
        Engine::SqliteKeyValueStore store(path);
        store.SetString("deleted", "x");
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Engine::SqliteKeyValueStore store(path);
        store.SetInt("zadnjo_nivo", 17);
        store.SetString("vec_videno", "[\"a\"]");
        store.DeleteKey("deleted");
        // No destructor, no close, no checkpoint: the process dies the moment the call returned.
        kill(getpid(), SIGKILL);
        // Reached only if the kill failed. The exit code then makes the signal check in the parent
        // fail, and the child does not continue as a second test run.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child must die by SIGKILL";

    TestSupport::LogCapture log;
    Engine::SqliteKeyValueStore store(path);
    // Recovering what the dead process left in the WAL is normal opening, so nothing is logged.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(store.GetInt("zadnjo_nivo"), 17);
    EXPECT_EQ(store.GetString("vec_videno"), "[\"a\"]");
    EXPECT_FALSE(store.HasKey("deleted"));
}

// One damaged file: the name labels the test and the bytes are written as the store file.
struct BadFile {
    const char* name;
    std::string bytes;
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

// Joins the folder fixture with a parameter, so the test body has both StorePath() and GetParam().
class KeyValueStoreBadFile : public KeyValueStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(KeyValueStoreBadFile, IsMovedAsideAndAFreshStoreWorks) {
    WriteFile(StorePath(), GetParam().bytes);
    TestSupport::LogCapture log;
    {
        Engine::SqliteKeyValueStore store(StorePath());
        EXPECT_TRUE(store.IsPersistent());
        // The new name is not known beforehand because it carries a time stamp. The test checks
        // the folder and the prefix, then uses the returned path to build the exact log message.
        const fs::path aside = store.GetMovedAsidePath();
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(aside.parent_path(), StorePath().parent_path());
        EXPECT_EQ(aside.filename().string().rfind("store.sqlite3.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(ReadFile(aside), GetParam().bytes) << "the bad file is kept as it was";

        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        EXPECT_EQ(log.Entries()[0].message, "Key-value store '" + StorePath().string() +
                                                "' could not be read (file is not a database); moved it to '" +
                                                aside.string() + "' and started a fresh store");
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetInt("keshkolica", 5);
    }
    Engine::SqliteKeyValueStore reopened(StorePath());
    // The second open finds a good file, so nothing is moved aside again and the value saved after
    // the recovery is still there.
    EXPECT_TRUE(reopened.GetMovedAsidePath().empty());
    EXPECT_EQ(reopened.GetInt("keshkolica"), 5);
}

// The three files fail in different ways but must all give the same log message. The middle one
// starts with the genuine 16-byte SQLite signature followed by 4080 filler bytes, 4096 in total,
// so a check of the signature alone would accept it. The last argument turns each name into the
// test's suffix, so the names must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(Table, KeyValueStoreBadFile,
                         ::testing::Values(BadFile{"text", "this is not a database at all, just some text\n"},
                                           BadFile{"header_then_garbage",
                                                   std::string("SQLite format 3\0", 16) + std::string(4080, '\x5A')},
                                           BadFile{"binary_noise", std::string(8192, '\xFF')}),
                         [](const auto& info) { return std::string(info.param.name); });

// SQLite treats a zero-length file as a valid empty database, so it must be neither moved aside
// nor logged.
TEST_F(KeyValueStoreTest, EmptyFileIsAFreshStoreNotCorruption) {
    WriteFile(StorePath(), "");
    TestSupport::LogCapture log;
    Engine::SqliteKeyValueStore store(StorePath());
    EXPECT_TRUE(store.GetMovedAsidePath().empty());
    EXPECT_TRUE(log.Entries().empty());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
}

// The names a bad file moved aside now (or in the next second) would take, the first `count`.
std::vector<fs::path> AsideNames(const fs::path& store, int count) {
    std::vector<fs::path> names;
    const std::time_t now = std::time(nullptr);
    // Two seconds are covered because the clock may tick between building the names and opening
    // the store. The result holds 2 * count names: with count 2 these are stamp, stamp-1, then the
    // same pair for the following second.
    for (std::time_t t : {now, now + 1}) {
        std::tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        for (int n = 0; n < count; ++n) {
            names.push_back(store.string() + ".corrupt-" + stamp + (n == 0 ? "" : "-" + std::to_string(n)));
        }
    }
    return names;
}

// Three bad files are moved aside in quick succession while older backups hold the first names. If
// all of it happens within one second, the moved files have to take the suffixes -2, -3 and -4.
// Comparing contents afterwards shows that neither the old backups nor the new ones replaced each
// other.
TEST_F(KeyValueStoreTest, CorruptionsInOneSecondNeverOverwriteABackup) {
    TestSupport::LogCapture log;
    // Earlier backups of this second already hold the first two names.
    const std::vector<fs::path> taken = AsideNames(StorePath(), 2);
    for (const fs::path& p : taken) WriteFile(p, "older backup");
    std::vector<fs::path> moved;
    for (const char* bytes : {"garbage one", "garbage two", "garbage three"}) {
        WriteFile(StorePath(), bytes);
        // The temporary store moves the bad file, starts a fresh one and closes within this
        // statement. The next turn then overwrites that fresh file with new garbage.
        moved.push_back(Engine::SqliteKeyValueStore(StorePath()).GetMovedAsidePath());
        ASSERT_FALSE(moved.back().empty()) << bytes;
    }
    for (const fs::path& p : taken) EXPECT_EQ(ReadFile(p), "older backup") << p;
    EXPECT_EQ(ReadFile(moved[0]), "garbage one");
    EXPECT_EQ(ReadFile(moved[1]), "garbage two");
    EXPECT_EQ(ReadFile(moved[2]), "garbage three");
}

TEST_F(KeyValueStoreTest, NoFreeBackupNameKeepsTheBadFileAndSavesInMemory) {
    // Takes every name the store may try for this second and the next, so no move is possible.
    for (const fs::path& p : AsideNames(StorePath(), Engine::SqliteKeyValueStore::kMaxMovedAsideNames)) WriteFile(p, "older backup");
    WriteFile(StorePath(), "garbage");
    TestSupport::LogCapture log;
    Engine::SqliteKeyValueStore store(StorePath());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.GetMovedAsidePath().empty());
    EXPECT_EQ(ReadFile(StorePath()), "garbage") << "the bad file stays where it was";
    // Two errors are expected, and the first is the missing free name; the text of the second is
    // not checked.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_EQ(log.Entries()[0].message.rfind("Key-value store '" + StorePath().string() +
                                                 "': no free name to move the unreadable file aside (",
                                             0),
              0u)
        << log.Entries()[0].message;
    store.SetInt("k", 3);
    EXPECT_EQ(store.GetInt("k"), 3);
}

// Runs SQL on a raw connection, failing the test on an error.
void Sql(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    // A failed ASSERT in a helper leaves only the helper: the test is marked as failed, but the
    // caller goes on with its next statement.
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << " in " << sql;
}

std::string Lookup(sqlite3* db, const std::string& key) {
    sqlite3_stmt* s = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // The marker keeps an absent key apart from an empty value. Integers are returned as text, so
    // a stored 25 compares equal to "25".
    std::string value = "<missing>";
    if (sqlite3_step(s) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return value;
}

// Builds a store whose database file has one ruined page while its newest values exist only in the
// WAL, then checks that both files are moved as a pair. The damage goes into a separate table, so
// the entries can still be read from the moved pair at the end. The order matters: fill the table,
// checkpoint, write the last values, close without a checkpoint, then damage the file.
TEST_F(KeyValueStoreTest, CorruptStoreMovesAsideWithTheWalHoldingItsLastSaves) {
    { Engine::SqliteKeyValueStore(StorePath()).SetInt("coins", 10); }
    // A damaged page in the database file, and the last saves only in the WAL: what a crash
    // after a few writes on a failing disk leaves behind.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
    // Stops SQLite from copying the WAL into the database by itself, so the later writes stay
    // where the test needs them.
    Sql(db, "PRAGMA wal_autocheckpoint=0");
    Sql(db, "CREATE TABLE junk (x BLOB)");
    // 200 rows of 600 bytes make about 120,000 bytes, more than a single page can hold.
    Sql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) INSERT INTO junk SELECT randomblob(600) FROM n");
    // Moves everything so far into the database file and empties the WAL. Otherwise the WAL would
    // still hold a good copy of the page damaged below, and SQLite would read that copy instead.
    Sql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema WHERE name = 'junk'",
                                 -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    const int junkRoot = sqlite3_column_int(s, 0), pageSize = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);
    Sql(db, "UPDATE entries SET value = 25 WHERE key = 'coins'");
    Sql(db, "INSERT INTO entries (key, value) VALUES ('zadnjo_nivo', 'Nivo07')");
    // Closing the last connection normally checkpoints and deletes the WAL; this switch leaves it
    // on disk with the two last writes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    {
        std::fstream file(StorePath(), std::ios::binary | std::ios::in | std::ios::out);
        // Pages are numbered from 1, so page n starts at (n - 1) * pageSize: page 3 with 4096-byte
        // pages starts at byte 8192. Opening with in and out together keeps the rest of the file.
        file.seekp(static_cast<std::streamoff>(junkRoot - 1) * pageSize);
        file << std::string(static_cast<std::size_t>(pageSize), '\xFF');
    }
    const std::string badBytes = ReadFile(StorePath()), walBytes = ReadFile(fs::path(StorePath().string() + "-wal"));
    // An empty result would mean the setup left no WAL, and the comparison below would prove
    // nothing.
    ASSERT_FALSE(walBytes.empty());

    TestSupport::LogCapture log;
    fs::path aside;
    {
        Engine::SqliteKeyValueStore store(StorePath());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("coins", -1), -1) << "a fresh store";
        // Copied out so that the moved files are examined after the fresh store has closed.
        aside = store.GetMovedAsidePath();
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(ReadFile(aside), badBytes) << "the bad file is kept as it was";
    EXPECT_EQ(ReadFile(fs::path(aside.string() + "-wal")), walBytes) << "its WAL goes with it, whole";

    // The pair, opened as it lies, reads with the saves that were only in the WAL.
    ASSERT_EQ(sqlite3_open_v2(aside.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_EQ(Lookup(db, "coins"), "25");
    EXPECT_EQ(Lookup(db, "zadnjo_nivo"), "Nivo07");
    sqlite3_close(db);
}

TEST_F(KeyValueStoreTest, UnusableFolderKeepsValuesInMemoryAndSaysSo) {
    // A plain file where the store's folder should be: nothing can be created there.
    WriteFile(folder.Path() / "blocker", "file");
    // The path runs through a regular file, so creating the store fails whatever rights the user
    // has; changed folder permissions would not stop root.
    const fs::path path = folder.Path() / "blocker" / "store.sqlite3";
    TestSupport::LogCapture log;
    Engine::SqliteKeyValueStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Key-value store '" + path.string() +
                                            "' cannot be used (unable to open database file); saved values are kept "
                                            "in memory until the game quits");
    store.SetString("k", "v");
    EXPECT_EQ(store.GetString("k"), "v");
}

TEST_F(KeyValueStoreTest, ServiceOpensTheStoreInTheDataFolder) {
    {
        // The fixture has already set the data folder when the runtime starts. The scope destroys
        // this runtime, so the second one below has to read the value back from the file.
        Engine::Runtime runtime;
        runtime.GetService<Engine::StorageService>().Store().SetInt("DebugMode", 1);
    }
    EXPECT_TRUE(fs::exists(folder.Path() / Engine::StorageService::kStoreFileName));
    Engine::Runtime runtime;
    EXPECT_EQ(runtime.GetService<Engine::StorageService>().Store().GetInt("DebugMode"), 1);
}
