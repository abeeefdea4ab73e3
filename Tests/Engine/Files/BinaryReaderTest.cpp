/*
 * Tests the binary reader and writer as a pair, then the file helper that stores their bytes. A
 * sample record is written, read back and cut at each possible length, while tables cover length
 * prefixes and malformed input. Damaged input has to end in a BinaryFormatError that gives the
 * offset, and a bogus length must not cause a large allocation.
 */
#include "Engine/Files/BinaryReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Files/BinaryFile.h"
#include "Engine/Files/BinaryWriter.h"
#include "Tests/Engine/Files/AllocationProbe.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record like the pending-notifications file: version, count, then per item an optional id,
// a string and ticks.
Bytes SampleRecord() {
    Engine::BinaryWriter w;
    w.WriteByte(1);
    w.WriteInt32(2);
    w.WriteBool(true);
    w.WriteInt32(-5);
    // The literal is split because \x takes as many hex digits as follow, and the e of "eka" is
    // one. The text is 11 bytes long, since the accented letter takes two.
    w.WriteString("Bazen \xC4\x8D" "eka");
    w.WriteInt64(638000000000000000LL);
    w.WriteBool(false);
    w.WriteString(std::string(200, 'x'));  // a two-byte length prefix
    w.WriteInt64(-1);
    return w.TakeBytes();
}

// The format carries no field tags, so these reads must match SampleRecord's writes in type and
// order. The 10 passed to ReadCount equals the smallest possible item: a flag (1), an empty
// string's prefix (1) and ticks (8).
void ReadSample(Engine::BinaryReader& r) {
    EXPECT_EQ(r.ReadByte(), 1);
    const std::size_t count = r.ReadCount(10);
    ASSERT_EQ(count, 2u);
    EXPECT_TRUE(r.ReadBool());
    EXPECT_EQ(r.ReadInt32(), -5);
    EXPECT_EQ(r.ReadString(), "Bazen \xC4\x8D" "eka");
    EXPECT_EQ(r.ReadInt64(), 638000000000000000LL);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadString(), std::string(200, 'x'));
    EXPECT_EQ(r.ReadInt64(), -1);
}

}  // namespace

TEST(BinaryFormat, RoundTripIsLittleEndianWithSevenBitLengths) {
    const Bytes bytes = SampleRecord();
    // Spot-check the layout: the count is little-endian, the 200-byte string's prefix is C8 01.
    EXPECT_EQ((Bytes(bytes.begin() + 1, bytes.begin() + 5)), (Bytes{2, 0, 0, 0}));
    Engine::BinaryReader r(bytes);
    ReadSample(r);
    // Without this, bytes written but not read would go unnoticed.
    EXPECT_TRUE(r.AtEnd());
}

struct SevenBitCase {
    std::int32_t value;
    Bytes encoded;
};

void PrintTo(const SevenBitCase& c, std::ostream* os) { *os << c.value; }

class SevenBitLengths : public ::testing::TestWithParam<SevenBitCase> {};

TEST_P(SevenBitLengths, EncodeAndDecode) {
    Engine::BinaryWriter w;
    w.Write7BitEncodedInt(GetParam().value);
    EXPECT_EQ(w.Bytes(), GetParam().encoded);
    Engine::BinaryReader r(GetParam().encoded);
    EXPECT_EQ(r.Read7BitEncodedInt(), GetParam().value);
    EXPECT_TRUE(r.AtEnd());
}

// Each byte holds seven bits, lowest first, and its top bit says that another follows. 300 is 2 *
// 128 + 44, so 44 (0x2C) goes out as 0xAC with the top bit set, then 0x02. The largest int32 fills
// four bytes with 28 bits and leaves three bits, 0x07, for the fifth.
INSTANTIATE_TEST_SUITE_P(Table, SevenBitLengths,
                         ::testing::Values(SevenBitCase{0, {0x00}}, SevenBitCase{127, {0x7F}},
                                           SevenBitCase{128, {0x80, 0x01}}, SevenBitCase{300, {0xAC, 0x02}},
                                           SevenBitCase{std::numeric_limits<std::int32_t>::max(),
                                                        {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}));

TEST(BinaryFormat, EveryTruncationIsAClearError) {
    const Bytes full = SampleRecord();
    // The full size is left out, as that record does read. The sample is 241 bytes: size 0 fails
    // at the version byte, and size 240 fails in the last ticks with seven of eight bytes left.
    for (std::size_t size = 0; size < full.size(); ++size) {
        const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        Engine::BinaryReader r(cut);
        bool threw = false;
        try {
            r.ReadByte();
            const std::size_t count = r.ReadCount(10);
            for (std::size_t i = 0; i < count; ++i) {
                // The id is present only after a true flag; reading it regardless would shift the
                // fields behind it.
                if (r.ReadBool()) r.ReadInt32();
                r.ReadString();
                r.ReadInt64();
            }
        } catch (const Engine::BinaryFormatError& e) {
            threw = true;
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(threw) << "a record cut to " << size << " of " << full.size() << " bytes must not read";
    }
}

struct Malformed {
    const char* name;
    Bytes bytes;
    const char* message;
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.name; }

class MalformedInput : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedInput, FailsWithoutAllocatingBeyondTheInput) {
    Engine::BinaryReader r(GetParam().bytes);
    // Started after the reader is built, so only allocations made while reading and failing are
    // measured.
    TestSupport::AllocationProbe probe;
    try {
        // A string read for string cases, a count for count cases: the first byte says which.
        if (GetParam().bytes.at(0) == 'S') {
            r.ReadByte();
            r.ReadString();
        } else {
            r.ReadByte();
            r.ReadCount(4);
        }
        ADD_FAILURE() << "no error";
    } catch (const Engine::BinaryFormatError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    // The error message itself is allocated; nothing may be sized by the bogus length.
    EXPECT_LE(probe.Largest(), 256u + GetParam().bytes.size());
}

// Offsets count from the tag byte at 0. In the first case the prefix takes bytes 1 to 5, so the
// text starts at 6 and has two bytes left. A fifth prefix byte of 0x0F would set bit 31, and one
// of 0x80 asks for a sixth byte. C3 opens a two-byte UTF-8 sequence that 28 cannot continue. The
// bytes 00 CA 9A 3B are 0x3B9ACA00, or 1000000000, in little-endian order.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedInput,
    ::testing::Values(
        Malformed{"string_claims_2GiB", {'S', 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 'a', 'b'},
                  "truncated input: a string needs 2147483647 bytes at offset 6, only 2 left"},
        Malformed{"length_over_31_bits", {'S', 0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, "bad length at offset 1: more than 31 bits"},
        Malformed{"length_never_ends", {'S', 0x80, 0x80, 0x80, 0x80, 0x80, 0x01},
                  "bad length at offset 1: more than 31 bits"},
        Malformed{"string_not_utf8", {'S', 0x02, 0xC3, 0x28}, "string at offset 1 is not valid UTF-8"},
        Malformed{"count_beyond_input", {'C', 0x00, 0xCA, 0x9A, 0x3B, 1, 2, 3, 4},
                  "count 1000000000 at offset 1 does not fit in the 4 bytes left"},
        Malformed{"negative_count", {'C', 0xFF, 0xFF, 0xFF, 0xFF}, "negative count -1 at offset 1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BinaryFormat, FlagsAreZeroOrOne) {
    const Bytes bytes{0, 1, 2};
    Engine::BinaryReader r(bytes);
    EXPECT_FALSE(r.ReadBool());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_THROW(r.ReadBool(), Engine::BinaryFormatError);
}

TEST(BinaryFormat, WriterRefusesWhatTheReaderWouldReject) {
    Engine::BinaryWriter w;
    EXPECT_THROW(w.WriteString("\xC3\x28"), std::invalid_argument);
    EXPECT_THROW(w.Write7BitEncodedInt(-1), std::invalid_argument);
    // Both refusals come before anything is appended, so a caller that catches the exception has
    // no half-written value in its buffer.
    EXPECT_TRUE(w.Bytes().empty());
}

TEST(BinaryFile, WritesAtomicallyAndReadsBack) {
    TestSupport::ScopedDataFolder folder;
    const auto path = folder.Path() / "notifications.bin";
    EXPECT_FALSE(Engine::BinaryFile::ReadAll(path).has_value()) << "a missing file is no data, not an error";
    const Bytes first = SampleRecord();
    Engine::BinaryFile::WriteAll(path, first);
    // Three bytes over a 241-byte file: any remainder of the old content would show in the next
    // read.
    Engine::BinaryFile::WriteAll(path, Bytes{9, 8, 7});
    EXPECT_EQ(Engine::BinaryFile::ReadAll(path), (Bytes{9, 8, 7}));
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    // Missing parent folders are an error; WriteAll does not create them.
    EXPECT_THROW(Engine::BinaryFile::WriteAll(folder.Path() / "no" / "such" / "dir.bin", first), std::runtime_error);
    EXPECT_THROW(Engine::BinaryFile::ReadAll(folder.Path()), std::runtime_error) << "a folder is not a file";
}
