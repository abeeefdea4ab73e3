/*
 * Tests the binary format of pending notifications from three sides: records written and read
 * back, files laid out by hand, and random damage to stored sample files. The hand-made files join
 * a Header, which holds the version and the record count, to records built with RecordBytes. The
 * first record therefore starts at offset 5, and the offsets in the expected error messages are
 * counted from there. The last test hands its bytes to NotificationsFuzz::RoundTrip, which holds
 * the reader to the same rule as the fuzz target.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Engine/Files/BinaryFormatError.h"
#include "Engine/Files/BinaryWriter.h"
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"
#include "Tests/Kerno/LocalNotifications/NotificationsFileFuzzEntry.h"
#include "Tests/Support/ByteMutation.h"

using Ombrix::Kerno::LocalNotifications::IGameNotification;
using Ombrix::Kerno::LocalNotifications::PendingNotificationsFormat;
using Ombrix::Kerno::LocalNotifications::Desktop::DesktopGameNotification;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::vector<std::shared_ptr<IGameNotification>> Read(const Bytes& bytes) {
    return PendingNotificationsFormat::Read(bytes, [] { return std::make_shared<DesktopGameNotification>(); });
}

const Engine::DateTime kTomorrow = Engine::DateTime::FromCivil(2026, 12, 25, 10, 0, 0);

// A record by hand, field by field, as an old or a damaged writer might have left it.
struct RecordBytes {
    // Each call appends to w and returns the record, so the order of the chained calls is the
    // order of the bytes.
    Engine::BinaryWriter w;
    RecordBytes& Flag(std::uint8_t b) { return w.WriteByte(b), *this; }
    RecordBytes& Int(std::int32_t v) { return w.WriteInt32(v), *this; }
    RecordBytes& Str(const std::string& s) { return w.WriteString(s), *this; }
    // Bytes go in as given, which lets a case write a string length that its data does not match,
    // or text that is not UTF-8.
    RecordBytes& Raw(std::initializer_list<std::uint8_t> bytes) {
        for (auto b : bytes) w.WriteByte(b);
        return *this;
    }
    RecordBytes& Ticks(std::int64_t t) { return w.WriteInt64(t), *this; }
    // An empty v1 record: no id, five empty strings, no badge.
    RecordBytes& EmptyRecord(std::int64_t ticks = kTomorrow.Ticks()) { return Flag(0).Raw({0, 0, 0, 0, 0}).Flag(0).Ticks(ticks); }
    Bytes Take() { return w.TakeBytes(); }
};

// Five bytes: the version at offset 0 and the count at offsets 1 to 4.
Bytes Header(std::uint8_t version, std::int32_t count) { return RecordBytes().Flag(version).Int(count).Take(); }
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(PendingNotificationsFormat, RoundTripKeepsEveryField) {
    auto a = std::make_shared<DesktopGameNotification>();
    a->SetId(-42);
    a->SetTitle("Your customers are waiting");
    a->SetBody("A pool \xE2\x98\x80 needs you");
    a->SetGroup("lidoro_default");
    a->SetData("level=3");
    a->SetBadgeNumber(2);
    a->SetDeliveryTime(kTomorrow);
    auto b = std::make_shared<DesktopGameNotification>();  // no id, no badge, empty strings
    // One tick more than the time of a shows that the time is stored exactly and not rounded to a
    // coarser unit.
    b->SetDeliveryTime(kTomorrow.AddTicks(1));
    const Bytes bytes = PendingNotificationsFormat::Write({a.get(), b.get()});
    EXPECT_EQ(bytes[0], 1);

    const auto read = Read(bytes);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0]->GetId(), -42);
    EXPECT_EQ(read[0]->GetTitle(), a->GetTitle());
    EXPECT_EQ(read[0]->GetBody(), a->GetBody());
    EXPECT_EQ(read[0]->GetGroup(), "lidoro_default");
    EXPECT_EQ(read[0]->GetData(), "level=3");
    EXPECT_EQ(read[0]->GetBadgeNumber(), 2);
    EXPECT_EQ(read[0]->GetDeliveryTime(), kTomorrow);
    EXPECT_EQ(read[1]->GetId(), std::nullopt);
    EXPECT_EQ(read[1]->GetBadgeNumber(), std::nullopt);
    EXPECT_EQ(read[1]->GetDeliveryTime(), kTomorrow.AddTicks(1));
}

TEST(PendingNotificationsFormat, VersionZeroHasNoDataString) {
    // v0: has id, id, title, body, subtitle, group, (no data), has badge, badge, ticks.
    const Bytes file = Concat(Header(0, 1),
                              RecordBytes().Flag(1).Int(7).Str("Old").Str("file").Str("").Str("lidoro_default").Flag(1).Int(1).Ticks(kTomorrow.Ticks()).Take());
    // A reader that expected a data string would take the badge flag 1 for its length and go wrong
    // from there on.
    const auto read = Read(file);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetId(), 7);
    EXPECT_EQ(read[0]->GetTitle(), "Old");
    EXPECT_EQ(read[0]->GetGroup(), "lidoro_default");
    EXPECT_EQ(read[0]->GetData(), "");
    EXPECT_EQ(read[0]->GetBadgeNumber(), 1);
    EXPECT_EQ(read[0]->GetDeliveryTime(), kTomorrow);
}

struct CorruptCase {
    const char* name;
    Bytes bytes;
    const char* problem;  // part of the error message
};

// GoogleTest finds this through the parameter's type, and failures then show the name in place of
// a dump of the struct.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

class PendingNotificationsCorrupt : public ::testing::TestWithParam<CorruptCase> {};

TEST_P(PendingNotificationsCorrupt, RejectedWithOffsetAndProblem) {
    try {
        Read(GetParam().bytes);
        FAIL() << "accepted";
    } catch (const Engine::BinaryFormatError& e) {
        // A substring is enough, so a case quotes as much of the message as matters to it;
        // ticksPast9999, for one, leaves out the value and the offset.
        EXPECT_NE(std::string(e.what()).find(GetParam().problem), std::string::npos) << e.what();
    }
}

// An empty version 1 record takes 1 + 5 + 1 + 8 = 15 bytes, and a version 0 one 14, as it has one
// string less. After the 5-byte header, negativeTicks has its time at 5 + 7 = 12. In
// truncatedTicks "ab" adds 2 bytes, so the time starts at 14, with 7 bytes left where 8 are
// needed. Records meant to fail later still have at least 15 bytes, or the count check would
// refuse them first. stringPastEnd has its length at 6 and its text at 7, while badUtf8 is
// reported at the length byte.
INSTANTIATE_TEST_SUITE_P(
    Table, PendingNotificationsCorrupt,
    ::testing::Values(
        CorruptCase{"empty", {}, "truncated input: a byte needs 1 bytes at offset 0"},
        CorruptCase{"version2", Header(2, 0), "unknown version 2 at offset 0"},
        CorruptCase{"negativeCount", Header(1, -1), "negative count -1 at offset 1"},
        // 2^31 - 1 records cannot fit in the 15 bytes that follow: refused before anything is reserved.
        CorruptCase{"hugeCount", Concat(Header(1, 0x7FFFFFFF), RecordBytes().EmptyRecord().Take()), "count 2147483647 at offset 1 does not fit"},
        // Two v0 records need 28 bytes; one v1 record of 15 bytes is not enough for two v0 ones.
        CorruptCase{"countOverV0", Concat(Header(0, 2), RecordBytes().EmptyRecord().Take()), "does not fit in the 15 bytes left"},
        CorruptCase{"flagTwo", Concat(Header(1, 1), RecordBytes().Flag(2).Raw({0, 0, 0, 0, 0}).Flag(0).Ticks(0).Take()), "bad flag at offset 5: 2 is not 0 or 1"},
        CorruptCase{"stringPastEnd", Concat(Header(1, 1), RecordBytes().Flag(0).Raw({100}).Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}).Take()),
                    "a string needs 100 bytes at offset 7"},
        CorruptCase{"badUtf8", Concat(Header(1, 1), RecordBytes().Flag(0).Raw({2, 0xC0, 0x80}).Raw({0, 0, 0, 0}).Flag(0).Ticks(0).Take()),
                    "string at offset 6 is not valid UTF-8"},
        CorruptCase{"negativeTicks", Concat(Header(1, 1), RecordBytes().EmptyRecord(-1).Take()), "delivery time -1 at offset 12 is outside the calendar"},
        CorruptCase{"ticksPast9999", Concat(Header(1, 1), RecordBytes().EmptyRecord(Engine::DateTime::kMaxTicks + 1).Take()), "is outside the calendar"},
        CorruptCase{"truncatedTicks", Concat(Header(1, 1), RecordBytes().Flag(0).Str("ab").Raw({0, 0, 0, 0}).Flag(0).Raw({1, 2, 3, 4, 5, 6, 7}).Take()),
                    "an int64 needs 8 bytes at offset 14"},
        CorruptCase{"trailing", Concat(Header(1, 0), {9, 9}), "2 trailing bytes at offset 5"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

Bytes ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes untouched; a file that cannot be opened gives an empty
    // vector.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

// The fuzz target's entry point, under this build's compiler and sanitizers: the committed corpus
// and seeded mutations of it.
TEST(NotificationsFileFuzz, CorpusAndSeededMutationsRoundTrip) {
    const std::filesystem::path corpus = std::filesystem::path(LIDORO_SOURCE_DIR) / "Tests/Kerno/LocalNotifications/NotificationsFileCorpus";
    std::vector<Bytes> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) seeds.push_back(ReadFile(entry.path()));
    // Stops here when samples are missing, since the mutation loop takes a remainder by
    // seeds.size().
    ASSERT_GE(seeds.size(), 4u);
    std::string problem;
    int accepted = 0;
    for (const Bytes& s : seeds) {
        EXPECT_TRUE(NotificationsFuzz::RoundTrip(s.data(), s.size(), problem)) << problem;
        // RoundTrip is also true for a rejected file, so reading again is what tells how many
        // seeds are accepted; one with zero records is not counted.
        try {
            accepted += Read(s).empty() ? 0 : 1;
        } catch (const Engine::BinaryFormatError&) {
        }
    }
    EXPECT_GE(accepted, 2) << "the v0 and v1 seeds must be readable files";

    std::mt19937 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        // A copy, so that damage does not build up in the seeds.
        Bytes b = seeds[random() % seeds.size()];
        TestSupport::MutateBytes(b, random);
        ASSERT_TRUE(NotificationsFuzz::RoundTrip(b.data(), b.size(), problem)) << "mutation " << i << ": " << problem;
    }
}
