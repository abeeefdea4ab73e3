/*
 * Writes small asset files into a temporary content folder, loads them through the asset database,
 * and checks the objects, the lifetimes and the exact log lines that result. Two asset types are
 * registered for these tests; one has a field naming another asset, which lets tests build chains
 * and cycles. Loaded assets are shared, so what a test still holds decides what an unload may
 * release. Problems in a file are reported through the log and not by exceptions, which is why a
 * log capture runs beside the database.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Render/Texture2D.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

enum class DbMode { Slow, Fast };
// Registers the names during static initialisation, before a test runs; the constant itself is not
// read. The "expected one of Slow, Fast" messages list the names in this order.
[[maybe_unused]] const bool kDbModeNames = Engine::EnumNames<DbMode>::Set({{"Slow", DbMode::Slow}, {"Fast", DbMode::Fast}});

class DbTuning : public Engine::Asset {
public:
    DbMode Mode = DbMode::Slow;
    float Speed = 1.0f;
    int Count = 0;
    // A shared pointer, so a loaded asset keeps the one it names alive for as long as it lives
    // itself.
    std::shared_ptr<DbTuning> Next;
};

// Has no fields: it serves as a registered type that a DbTuning file must not be loaded as.
class DbOther : public Engine::Asset {};

}  // namespace

// The strings are the keys used in the JSON files; a key not listed here is reported as an unknown
// field.
ENGINE_CONTENT_TYPE(DbTuning) {
    type.Base<Engine::Asset>().Field("Speed", &DbTuning::Speed).Field("Count", &DbTuning::Count).Field("Next", &DbTuning::Next).Field("Mode", &DbTuning::Mode);
}
ENGINE_CONTENT_TYPE(DbOther) { type.Base<Engine::Asset>(); }

namespace {

class AssetDatabaseTest : public TestSupport::RuntimeFixture {
protected:
    // Members are built in the order they are declared, so the content folder must stay declared
    // before the database that takes its root.
    AssetDatabaseTest() : db(content.Root()) {}
    ContentTests::TempContent content;
    Engine::AssetDatabase db;
    TestSupport::LogCapture log;
};

TEST_F(AssetDatabaseTest, LoadsByPathOnceAndTypedOnly) {
    content.Write("Resources/Tuning/Fast.json", R"({"Class": "DbTuning", "Speed": 4.5, "Count": 3})");
    auto a = db.Load<DbTuning>("Tuning/Fast");
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->Speed, 4.5f);
    EXPECT_EQ(a->Count, 3);
    EXPECT_EQ(a->GetPath(), "Tuning/Fast");
    EXPECT_EQ(a->GetName(), "Fast");
    // The extension is optional, and both spellings must lead to the same object and not to a
    // second copy.
    EXPECT_EQ(db.Load<DbTuning>("Tuning/Fast.json"), a);
    // Asking for the wrong type or for a path with no file gives null without a log line; a
    // missing asset named by a field is an error instead, as the table of bad files shows.
    EXPECT_EQ(db.Load<DbOther>("Tuning/Fast"), nullptr);
    EXPECT_EQ(db.Load<DbTuning>("Tuning/Missing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetDatabaseTest, FindsAnAssetByClassNameInAnyFolder) {
    content.Write("Resources/Settings/DbTuning.json", R"({"Class": "DbTuning", "Count": 7})");
    auto a = db.LoadByName<DbTuning>("DbTuning");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Count, 7);
    EXPECT_EQ(db.LoadByName<DbTuning>("Nothing"), nullptr);
}

struct BadAsset {
    std::string text;
    std::string error;
};
// Only the first 60 characters are printed, because some rows hold texts of up to two million
// characters.
void PrintTo(const BadAsset& b, std::ostream* os) { *os << b.text.substr(0, 60); }

// Nested(2, "1") gives [[1]].
std::string Nested(int depth, const std::string& inner) { return std::string(depth, '[') + inner + std::string(depth, ']'); }

// Numbers(3) gives [0,1,2].
std::string Numbers(int count) {
    std::string list = "[";
    for (int i = 0; i < count; ++i) list += (i ? "," : "") + std::to_string(i);
    return list + "]";
}

class AssetDatabaseBadFiles : public AssetDatabaseTest, public ::testing::WithParamInterface<BadAsset> {};

TEST_P(AssetDatabaseBadFiles, OneErrorLineNamingFileAndField) {
    content.Write("Resources/Bad.json", GetParam().text);
    // The result is ignored and the type is the general base class, so the only complaint can be
    // about the file's content. Comparing the whole list of errors also catches a second line for
    // the same fault.
    db.Load<Engine::Object>("Bad");
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
}

// The rows with deep nesting sit on both sides of the limit: 255 brackets inside the outer object
// make 256 levels, which is still accepted, so that row fails on the field's type and not on its
// depth. A long wrong value is quoted up to 80 characters, followed by dots.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetDatabaseBadFiles,
    ::testing::Values(BadAsset{R"({"Class": "DbTuning", )", "Resources/Bad.json: does not parse as JSON"},
                      BadAsset{R"({"Speed": 1})", "Resources/Bad.json: Class: missing: an asset file names its class"},
                      BadAsset{R"({"Class": "Nope"})", "Resources/Bad.json: Class: unknown class 'Nope'"},
                      BadAsset{R"({"Class": "DbTuning", "Sped": 2})", "Resources/Bad.json: Sped: unknown field of DbTuning"},
                      BadAsset{R"({"Class": "DbTuning", "Count": 2.5})", "Resources/Bad.json: Count: expected a whole number"},
                      BadAsset{R"({"Class": "DbTuning", "Next": "Gone"})", "Resources/Bad.json: Next: no asset at 'Gone'"},
                      // Deep or long values give one short line, never a stack overflow or a dump of the tree.
                      BadAsset{R"({"Class": "DbTuning", "Count": )" + Nested(100000, "1") + "}",
                               "Resources/Bad.json: nests deeper than 256 levels"},
                      BadAsset{Nested(1000000, ""), "Resources/Bad.json: nests deeper than 256 levels"},
                      BadAsset{R"({"Class": "DbTuning", "Count": )" + Nested(255, "1") + "}",
                               "Resources/Bad.json: Count: expected a whole number"},
                      BadAsset{R"({"Class": "DbTuning", "Mode": )" + Numbers(500) + "}",
                               "Resources/Bad.json: Mode: expected one of Slow, Fast, got " + Numbers(500).substr(0, 80) + "..."},
                      BadAsset{R"({"Class": "DbTuning", "Mode": "Medium"})",
                               "Resources/Bad.json: Mode: expected one of Slow, Fast, got \"Medium\""}));

TEST_F(AssetDatabaseTest, TheRestOfABadFileLoads) {
    content.Write("Resources/Half.json", R"({"Class": "DbTuning", "Speed": "fast", "Count": 9})");
    auto a = db.Load<DbTuning>("Half");
    ASSERT_TRUE(a);
    // The unreadable field keeps its default from the class, while the good field after it is
    // still applied.
    EXPECT_FLOAT_EQ(a->Speed, 1.0f);
    EXPECT_EQ(a->Count, 9);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Resources/Half.json: Speed: expected a number"});
}

TEST_F(AssetDatabaseTest, PathsOutsideTheResourcesFolderAreRefused) {
    // The file really exists one level above the resources folder, so the null result comes from
    // the refusal and not from a missing file.
    content.Write("Outside.json", R"({"Class": "DbTuning"})");
    EXPECT_EQ(db.Load<DbTuning>("../Outside"), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Asset path '../Outside' must stay inside the resources folder"});
}

TEST_F(AssetDatabaseTest, UnloadUnusedReleasesWhatNothingHolds) {
    content.Write("Resources/A.json", R"({"Class": "DbTuning", "Next": "B"})");
    content.Write("Resources/B.json", R"({"Class": "DbTuning"})");
    content.Write("Resources/C.json", R"({"Class": "DbTuning"})");
    content.Write("Resources/P.json", R"({"Class": "DbTuning"})");
    auto a = db.Load<DbTuning>("A");
    // The shared pointer returned by Load ends with this statement, and a Ref does not keep its
    // target alive, so nothing holds C.
    Engine::Ref<DbTuning> c(db.Load<DbTuning>("C").get());
    db.Pin(db.Load<DbTuning>("P").get());
    // B stays because A's field holds it, and P stays because it is pinned, although no test
    // variable holds either.
    EXPECT_EQ(db.UnloadUnusedAssets(), 1u);  // C
    EXPECT_FALSE(c.IsAlive());
    EXPECT_TRUE(db.IsLoaded("B"));
    EXPECT_TRUE(db.IsLoaded("P"));
    a.reset();
    // One call follows the chain: releasing A drops the last hold on B, which is then released as
    // well.
    EXPECT_EQ(db.UnloadUnusedAssets(), 2u);  // A, then B which only A held
    EXPECT_TRUE(db.IsLoaded("P"));
}

TEST_F(AssetDatabaseTest, AssetsNamingEachOtherDoNotLoop) {
    content.Write("Resources/A.json", R"({"Class": "DbTuning", "Next": "B"})");
    content.Write("Resources/B.json", R"({"Class": "DbTuning", "Next": "A"})");
    auto a = db.Load<DbTuning>("A");
    ASSERT_TRUE(a && a->Next);
    // B is read while A is still loading, so its reference back to A is left null and reported
    // once. This also avoids two shared pointers that keep each other alive.
    EXPECT_EQ(a->Next->Next, nullptr);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

// What an asset loaded with it, deepest first, survives unloading; an asset met twice comes once,
// one never read has none, and a cycle ends where it closes.
TEST_F(AssetDatabaseTest, RemembersWhatEachAssetLoadedEvenAfterUnloading) {
    content.Write("Resources/Top.json", R"({"Class": "DbTuning", "Next": "Mid"})");
    content.Write("Resources/Mid.json", R"({"Class": "DbTuning", "Next": "Leaf"})");
    content.Write("Resources/Leaf.json", R"({"Class": "DbTuning"})");
    content.Write("Resources/Other.json", R"({"Class": "DbTuning", "Next": "Leaf"})");
    content.Write("Resources/Ring1.json", R"({"Class": "DbTuning", "Next": "Ring2"})");
    content.Write("Resources/Ring2.json", R"({"Class": "DbTuning", "Next": "Ring1"})");
    EXPECT_TRUE(db.KnownDependencies("Top").empty());
    // The results are dropped at once, so the unload below is free to release these assets while
    // their recorded needs remain.
    db.Load<DbTuning>("Top");
    db.Load<DbTuning>("Other");  // finds Leaf loaded: still one of its needs
    db.Load<DbTuning>("Ring1");
    log.Clear();
    db.UnloadUnusedAssets();
    EXPECT_FALSE(db.IsLoaded("Leaf"));
    // Leaf comes before Mid because Mid needs it: an asset is listed after the ones it depends on.
    EXPECT_EQ(db.KnownDependencies("Top"), (std::vector<std::string>{"Leaf", "Mid"}));
    EXPECT_EQ(db.KnownDependencies("Top.json"), (std::vector<std::string>{"Leaf", "Mid"}));
    EXPECT_EQ(db.KnownDependencies("Other"), (std::vector<std::string>{"Leaf"}));
    // The way back to Ring1 is not listed, so an asset does not appear among its own needs.
    EXPECT_EQ(db.KnownDependencies("Ring1"), (std::vector<std::string>{"Ring2"}));
    EXPECT_TRUE(db.KnownDependencies("Leaf").empty());
    // Read again after a change, an asset's needs are what it loaded this time.
    content.Write("Resources/Top.json", R"({"Class": "DbTuning"})");
    // Top was unloaded above, so this reads the changed file instead of returning the earlier
    // object.
    db.Load<DbTuning>("Top");
    EXPECT_TRUE(db.KnownDependencies("Top").empty());
}

TEST_F(AssetDatabaseTest, LoadsPngTexturesBottomRowFirst) {
    // 1x2 image: top row red, bottom row blue.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(content.WritePng("Resources/Tiles/Stripe.png", 1, 2, pixels));
    auto t = db.Load<Engine::Texture2D>("Tiles/Stripe");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetWidth(), 1);
    EXPECT_EQ(t->GetHeight(), 2);
    // The file stores its top row first, but row 0 of a texture is the bottom one, so the rows
    // must be flipped on loading; without that, red would be found here.
    EXPECT_EQ(t->GetPixel(0, 0), Engine::Color::Blue());
    EXPECT_EQ(t->GetPixel(0, 1), Engine::Color::Red());
    EXPECT_EQ(db.Load<DbTuning>("Tiles/Stripe"), nullptr);
}

}  // namespace
