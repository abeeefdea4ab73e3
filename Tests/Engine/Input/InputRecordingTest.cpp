/*
 * Checks that an input recording survives encoding, decoding and storage in a file, and that
 * damaged bytes are refused with a message saying where. Most tests start from Sample, whose
 * encoded layout is fixed enough to patch single fields by offset. DecodeError turns a refusal
 * into text for comparison. The last test sends the stored corpus and thousands of seeded
 * mutations of it through the fuzz entry's round trip.
 */
#include "Engine/Input/InputRecording.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "Engine/Files/BinaryFormatError.h"
#include "Tests/Engine/Input/ReplayFileFuzzEntry.h"
#include "Tests/Support/ByteMutation.h"

namespace {

using Engine::InputRecording;
using Engine::PointerEvent;
using Engine::PointerEventType;

// Gives 12 frames: Wait(2) is frames 0 and 1, the three event frames and two focus changes take 2
// to 6, and Wait(5) takes 7 to 11. The damage table depends on this, as its first used frame is 2
// and index 12 is the first one out of range. The seed and hash use all eight bytes, so a value
// cut to 32 bits or stored in another byte order would not compare equal.
InputRecording Sample() {
    InputRecording r;
    r.programVersion = "1.2.3";
    r.seed = 0xfedcba9876543210ull;
    r.fixedStep = 1.0 / 30.0;
    r.contentHash = 0x0123456789abcdefull;
    r.script.screenSize = glm::vec2(1080.0f, 1920.0f);
    r.script.Wait(2);
    r.script.AddFrame({{PointerEventType::Down, 0, {10.5f, 20.25f}}, {PointerEventType::Hover, 3, {-1.0f, 0.0f}}});
    r.script.Focus(false);
    r.script.AddFrame({{PointerEventType::Move, 0, {11.0f, 21.0f}}});
    r.script.Focus(true);
    r.script.AddFrame({{PointerEventType::Cancel, 0, {11.0f, 21.0f}}});
    r.script.Wait(5);
    return r;
}

void ExpectSame(const InputRecording& a, const InputRecording& b) {
    EXPECT_EQ(a.programVersion, b.programVersion);
    EXPECT_EQ(a.seed, b.seed);
    // Compared exactly, without a tolerance: the step must come back as the same double, or a
    // replay would run with a different one.
    EXPECT_EQ(a.fixedStep, b.fixedStep);
    EXPECT_EQ(a.contentHash, b.contentHash);
    EXPECT_EQ(a.script.screenSize, b.script.screenSize);
    // Fatal, because the loop indexes both scripts by the first one's count.
    ASSERT_EQ(a.script.FrameCount(), b.script.FrameCount());
    for (int i = 0; i < a.script.FrameCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a.script.Frames()[static_cast<std::size_t>(i)], b.script.Frames()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(a.script.FocusAt(i), b.script.FocusAt(i));
    }
}

std::string DecodeError(const std::vector<std::uint8_t>& bytes) {
    try {
        InputRecording::Decode(bytes);
    } catch (const Engine::BinaryFormatError& e) {
        return e.what();
    }
    // Returned when the bytes were accepted. It contains none of the expected error texts, so a
    // caller's search fails and prints it.
    return "(decoded)";
}

// Offsets in the sample's bytes: magic 0-3, format 4, version 5-10, seed 11-18, step 19-26,
// content hash 27-34, screen flag 35, width 36-39, height 40-43, frame count 44-47, used-frame
// count 48-51, the first used frame's index 52-55, its focus 56, its event count 57-60, its
// first event's type 61.
constexpr std::size_t kStepAt = 19, kFrameCountAt = 44, kFirstIndexAt = 52, kFirstFocusAt = 56, kFirstTypeAt = 61;

// Writes the lowest byte first, as the encoding does: 12 becomes 0C 00 00 00. The vector must
// already reach at + 3, since nothing is appended.
void PutUInt32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(InputRecording, EncodesAndDecodesEveryFieldEventAndFocusChange) {
    const InputRecording original = Sample();
    const std::vector<std::uint8_t> bytes = original.Encode();
    const InputRecording back = InputRecording::Decode(bytes);
    ExpectSame(original, back);
    EXPECT_EQ(back.script.FrameCount(), 12);
    // Encoding the decoded recording must give identical bytes, which also catches a difference
    // that ExpectSame doesn't compare.
    EXPECT_EQ(back.Encode(), bytes);
    // No screen size recorded stays none.
    InputRecording bare;
    // Idle frames at the end have no used frame after them, so the frame count alone has to
    // preserve them.
    bare.script.Wait(3);
    EXPECT_FALSE(InputRecording::Decode(bare.Encode()).script.screenSize.has_value());
    EXPECT_EQ(InputRecording::Decode(bare.Encode()).script.FrameCount(), 3);
}

TEST(InputRecording, EveryTruncationIsRefusedWithTheOffset) {
    const std::vector<std::uint8_t> bytes = Sample().Encode();
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string error = DecodeError({bytes.begin(), bytes.begin() + static_cast<long>(n)});
        EXPECT_NE(error.find("offset"), std::string::npos) << error;
    }
}

TEST(InputRecording, DamagedFieldsAreRefusedNamingWhereTheyAre) {
    const std::vector<std::uint8_t> good = Sample().Encode();
    // If the layout or Sample changes, these stop the test before the patches below land on the
    // wrong fields.
    ASSERT_EQ(good[kFirstIndexAt], 2);  // the layout the offsets above describe
    ASSERT_EQ(good[kFirstTypeAt], static_cast<std::uint8_t>(PointerEventType::Down));
    struct Case {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        std::string expected;
    };
    // Each case patches a fresh copy and expects part of the message. An event is a type byte, a
    // four-byte finger and then x, so from the type at 61 the finger is at 62 and x at 66; the
    // event count sits at 57, just after the focus byte. As a float, 0x7f800000 is infinity, and
    // 0x80000000 as a finger is the lowest int32. Focus 1 is a legal value, refused here because
    // this frame also has events.
    const Case cases[] = {
        {"magic", [](auto& b) { b[1] = 'X'; }, "no \"LREC\") at offset 0"},
        {"format", [](auto& b) { b[4] = 7; }, "recording format 7 is not 1 at offset 4"},
        {"step NaN",
         [](auto& b) {
             // NaN compares false with everything, so a range check that only asks whether the
             // step is too small or too large would let it through.
             const auto nan = std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
             for (int i = 0; i < 8; ++i) b[kStepAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(nan >> (8 * i));
         },
         "fixed step is not between 0 and 1 second at offset 19"},
        {"step zero", [](auto& b) { std::memset(&b[kStepAt], 0, 8); }, "at offset 19"},
        {"huge frame count", [](auto& b) { PutUInt32(b, kFrameCountAt, 0xffffffffu); }, "at offset 44"},
        {"frame past the count", [](auto& b) { PutUInt32(b, kFirstIndexAt, 12); }, "frame index 12 is out of order or past the frame count at offset 52"},
        {"focus value", [](auto& b) { b[kFirstFocusAt] = 3; }, "focus 3 is not 0, 1 or 2 at offset 56"},
        {"focus with events", [](auto& b) { b[kFirstFocusAt] = 1; }, "a focus change and events in one frame at offset 56"},
        {"event type", [](auto& b) { b[kFirstTypeAt] = 9; }, "event type 9 is unknown at offset 61"},
        {"negative finger", [](auto& b) { PutUInt32(b, kFirstTypeAt + 1, 0x80000000u); }, "is negative at offset 62"},
        {"infinite x", [](auto& b) { PutUInt32(b, kFirstTypeAt + 5, 0x7f800000u); }, "event x is not a finite number at offset 66"},
        {"trailing bytes", [](auto& b) { b.push_back(0); }, "1 bytes after the last frame"},
        {"event count past the end", [](auto& b) { PutUInt32(b, kFirstFocusAt + 1, 1000); }, "at offset 57"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = good;
        c.damage(bytes);
        const std::string error = DecodeError(bytes);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(InputRecording, FilesRoundTripAndBadOnesAreNamed) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("input-recording-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "run.lrec").string();
    std::string error;
    ASSERT_TRUE(Engine::SaveInputRecording(Sample(), path, error)) << error;
    const auto loaded = Engine::LoadInputRecording(path, error);
    ASSERT_TRUE(loaded.has_value()) << error;
    ExpectSame(Sample(), *loaded);

    // The magic alone is valid, so decoding gets past it and runs out of bytes at the format. The
    // stream is a temporary and closes before the load below.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "LREC";
    EXPECT_FALSE(Engine::LoadInputRecording(path, error).has_value());
    // rfind with position 0 matches only at the start, so the message must begin with the path.
    EXPECT_EQ(error.rfind(path + " is malformed: truncated input", 0), 0u) << error;
    EXPECT_FALSE(Engine::LoadInputRecording((dir / "missing.lrec").string(), error).has_value());
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
    EXPECT_FALSE(Engine::SaveInputRecording(Sample(), (dir / "no" / "such" / "folder.lrec").string(), error));
    std::filesystem::remove_all(dir);
}

TEST(ReplayFileFuzz, CorpusAndSeededMutationsRoundTrip) {
    using Bytes = std::vector<std::uint8_t>;
    const std::filesystem::path corpus = std::filesystem::path(LIDORO_SOURCE_DIR) / "Tests/Engine/Input/ReplayFileCorpus";
    std::vector<Bytes> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Fatal also because the mutation loop takes a remainder by seeds.size(), which must not be
    // zero.
    ASSERT_GE(seeds.size(), 4u);
    int accepted = 0;
    std::string problem;
    for (const Bytes& s : seeds) {
        // Expected to hold for the unreadable seed as well, so a true result does not mean that
        // the bytes decoded. Hence the separate count of accepted seeds.
        EXPECT_TRUE(ReplayFuzz::RoundTrip(s.data(), s.size(), problem)) << problem;
        try {
            InputRecording::Decode(s);
            ++accepted;
        } catch (const Engine::BinaryFormatError&) {
        }
    }
    // An exact count: adding a readable seed to the corpus folder means raising it.
    EXPECT_EQ(accepted, 3) << "every seed but the huge count is a readable recording";

    // The fixed seed makes a failing mutation number repeatable, provided the corpus files load in
    // the same order.
    std::mt19937 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        Bytes b = seeds[random() % seeds.size()];
        TestSupport::MutateBytes(b, random);
        ASSERT_TRUE(ReplayFuzz::RoundTrip(b.data(), b.size(), problem)) << "mutation " << i << ": " << problem;
    }
}
