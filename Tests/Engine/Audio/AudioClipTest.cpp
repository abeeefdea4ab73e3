/*
 * Feeds sound bytes to the clip decoder and checks the 16-bit samples, the format and the exact
 * error text that come back. WAV input is mostly assembled in memory by one helper, so a table row
 * can state its format, its data bytes and the expected samples side by side, while the readable
 * Ogg input comes from files in the source tree. Bad input must give a null clip plus a message,
 * whereas bad constructor arguments must throw. The last test sends the same kinds of file through
 * the asset database and checks that a failure is logged with the file's path.
 */
#include "Engine/Audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Files/BinaryWriter.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

struct WavFormat {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint16_t bits = 16;
    bool extensible = false;
};

// Chunks are written in file order: the RIFF header, an optional LIST chunk, the format, then the
// data. The format values are not checked, which lets the failure table ask for headers the
// decoder must refuse.
Bytes MakeWav(const WavFormat& s, const Bytes& data, bool listChunkFirst = false) {
    // Bytes per frame, rounded down: 16-bit stereo gives 4, while 4-bit mono gives 0.
    const std::uint16_t block = static_cast<std::uint16_t>(s.channels * s.bits / 8);
    Engine::BinaryWriter w;
    auto tag = [&w](const char* t) {
        for (int i = 0; i < 4; ++i) w.WriteByte(static_cast<std::uint8_t>(t[i]));
    };
    auto u16 = [&w](std::uint16_t v) {
        w.WriteByte(static_cast<std::uint8_t>(v));
        w.WriteByte(static_cast<std::uint8_t>(v >> 8));
    };
    tag("RIFF");
    // Placeholder for the RIFF size, which is known only once the data has been appended; it is
    // patched at the end.
    w.WriteUInt32(0);
    tag("WAVE");
    if (listChunkFirst) {
        tag("LIST");
        w.WriteUInt32(3);  // odd size: one pad byte follows
        w.WriteByte('a'), w.WriteByte('b'), w.WriteByte('c'), w.WriteByte(0);
    }
    tag("fmt ");
    // An extensible header has 40 bytes: the 16 common ones, a 2-byte extension size, and the 22
    // bytes that size announces (2 + 4 + 2 + 14).
    w.WriteUInt32(s.extensible ? 40 : 16);
    u16(s.extensible ? 0xFFFE : s.format);
    u16(s.channels);
    w.WriteUInt32(s.rate);
    w.WriteUInt32(s.rate * block);
    u16(block);
    u16(s.bits);
    if (s.extensible) {
        u16(22);
        u16(s.bits);
        w.WriteUInt32(0);
        // With the 0xFFFE tag above, the real format code sits here, in the first two bytes of the
        // 16-byte subformat; the decoder has to read it from this place to tell PCM from float.
        u16(s.format);
        for (int i = 0; i < 14; ++i) w.WriteByte(0);
    }
    tag("data");
    w.WriteUInt32(static_cast<std::uint32_t>(data.size()));
    Bytes out = w.TakeBytes();
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size leaves out the tag and the size field themselves. A mono 16-bit file with 4
    // data bytes is 12 + 24 + 8 + 4 = 48 bytes long, so 40 is stored.
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riffSize, 4);
    return out;
}

// Copies the values in the host's byte order, which matches WAV data on a little-endian machine.
Bytes FloatBytes(std::vector<float> values) {
    Bytes b(values.size() * 4);
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

Bytes DoubleBytes(std::vector<double> values) {
    Bytes b(values.size() * 8);
    std::memcpy(b.data(), values.data(), b.size());
    return b;
}

struct WavCase {
    const char* name;
    WavFormat format;
    Bytes data;
    std::vector<std::int16_t> expected;
    bool listChunkFirst = false;
};

// Makes a failing row print its short name instead of a dump of its bytes.
void PrintTo(const WavCase& c, std::ostream* os) { *os << c.name; }

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

}  // namespace

TEST_P(WavDecoding, SamplesBecomeSixteenBit) {
    const WavCase& c = GetParam();
    std::string error;
    auto clip = Engine::AudioClip::Decode("clip", MakeWav(c.format, c.data, c.listChunkFirst), error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetChannels(), c.format.channels);
    EXPECT_EQ(clip->GetSampleRate(), static_cast<int>(c.format.rate));
    EXPECT_EQ(clip->GetSamples(), c.expected);
    // Length counts frames, not samples: four stereo samples are two frames, so the clip lasts 2 /
    // 44100 s.
    EXPECT_DOUBLE_EQ(clip->GetLength(), double(c.expected.size() / c.format.channels) / c.format.rate);
}

// The expected values show the conversions. 8-bit data is unsigned around 128, so 255 becomes (255
// - 128) * 256 = 32512. 24-bit and 32-bit data keep their top two bytes, so 0x563412 becomes
// 0x5634. Floats are scaled by 32767 and rounded: 0.5 gives 16383.5 and then 16384, and 2.0 is
// clipped to 32767. In the last row, six bytes hold one whole 4-byte frame and half of another,
// which is dropped. Row names become test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WavDecoding,
    ::testing::Values(
        WavCase{"pcm8", {1, 1, 8000, 8}, {0, 128, 255}, {-32768, 0, 32512}},
        WavCase{"pcm16_stereo", {1, 2, 44100, 16}, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}, {1, -1, -32768, 32767}},
        WavCase{"pcm24", {1, 1, 48000, 24}, {0x12, 0x34, 0x56, 0x00, 0x00, 0x80}, {0x5634, -32768}},
        WavCase{"pcm32", {1, 1, 48000, 32}, {0x00, 0x00, 0xFF, 0x7F, 0x00, 0x00, 0x00, 0x80}, {32767, -32768}},
        WavCase{"float32_clipped", {3, 1, 22050, 32}, FloatBytes({0.5f, -1.0f, 2.0f}), {16384, -32767, 32767}},
        WavCase{"float64", {3, 1, 22050, 64}, DoubleBytes({-0.5, 0.25}), {-16384, 8192}},
        WavCase{"extensible_pcm16", {1, 1, 16000, 16, true}, {0x10, 0x00}, {16}},
        WavCase{"odd_chunk_before_format", {1, 1, 8000, 16}, {0x02, 0x00}, {2}, true},
        WavCase{"partial_frame_dropped", {1, 2, 8000, 16}, {1, 0, 2, 0, 3, 0}, {1, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct BadAudio {
    const char* name;
    Bytes bytes;
    const char* error;
};

void PrintTo(const BadAudio& b, std::ostream* os) { *os << b.name; }

class BadAudioInput : public ::testing::TestWithParam<BadAudio> {};

// Cuts bytes from the end but leaves the sizes in the headers alone, so the data chunk claims more
// than is there. The drop is capped at the buffer's size, as a larger one would put the iterator
// before the beginning.
Bytes Truncated(Bytes b, std::size_t drop) {
    b.erase(b.end() - static_cast<std::ptrdiff_t>(std::min(drop, b.size())), b.end());
    return b;
}

// With no samples, the last 8 bytes are exactly the data chunk's tag and size; removing them
// leaves a file that ends after its format chunk.
Bytes WithoutDataChunk() {
    Bytes b = MakeWav({}, {});
    b.erase(b.end() - 8, b.end());
    return b;
}

}  // namespace

TEST_P(BadAudioInput, ClearErrorAndNoClip) {
    std::string error;
    EXPECT_EQ(Engine::AudioClip::Decode("bad", GetParam().bytes, error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Messages are compared whole, so a changed wording in the decoder must be changed here too. The
// last row starts with the Ogg signature, which gets it past the "neither a WAV nor an Ogg file"
// answer and into the Vorbis reader.
INSTANTIATE_TEST_SUITE_P(
    Table, BadAudioInput,
    ::testing::Values(BadAudio{"text", {'h', 'e', 'l', 'l', 'o'}, "neither a WAV nor an Ogg file"},
                      BadAudio{"data_truncated", Truncated(MakeWav({}, {1, 0, 2, 0}), 2), "chunk 'data' is truncated"},
                      BadAudio{"no_data", WithoutDataChunk(), "no data chunk"},
                      BadAudio{"three_channels", MakeWav({1, 3, 8000, 16}, {0, 0, 0, 0, 0, 0}),
                               "3 channels; only mono and stereo are supported"},
                      BadAudio{"twelve_bits", MakeWav({1, 1, 8000, 12}, {0, 0}), "unsupported sample format 1 with 12 bits"},
                      BadAudio{"compressed", MakeWav({2, 1, 8000, 4}, {0, 0}), "unsupported sample format 2 with 4 bits"},
                      BadAudio{"zero_rate", MakeWav({1, 1, 0, 16}, {0, 0}), "bad sample rate 0"},
                      BadAudio{"ogg_garbage", {'O', 'g', 'g', 'S', 0, 1, 2, 3, 4, 5}, "not a readable Ogg Vorbis stream"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

// Counts sign changes within one channel of interleaved samples, starting at its second frame so
// that there is a sample to look back to. Zero counts as positive: 1, -1, -1, 0 in mono gives two
// crossings.
int ZeroCrossings(const std::vector<std::int16_t>& samples, int channels, int channel) {
    int n = 0;
    for (std::size_t i = static_cast<std::size_t>(channels + channel); i < samples.size(); i += static_cast<std::size_t>(channels)) {
        const bool before = samples[i - static_cast<std::size_t>(channels)] < 0;
        const bool now = samples[i] < 0;
        n += before != now;
    }
    return n;
}

}  // namespace

TEST(OggDecoding, MonoToneDecodesToItsSine) {
    std::string error;
    auto clip = Engine::AudioClip::Load(LIDORO_SOURCE_DIR "/Tests/Engine/Audio/Data/tone-440hz-mono-22050.ogg", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetName(), "tone-440hz-mono-22050");
    EXPECT_EQ(clip->GetChannels(), 1);
    EXPECT_EQ(clip->GetSampleRate(), 22050);
    EXPECT_NEAR(clip->GetLength(), 0.5, 0.01);
    // 440 Hz for half a second crosses zero about 440 times.
    EXPECT_NEAR(ZeroCrossings(clip->GetSamples(), 1, 0), 440, 6);
}

TEST(OggDecoding, StereoKeepsItsChannelsApart) {
    std::string error;
    auto clip = Engine::AudioClip::Load(LIDORO_SOURCE_DIR "/Tests/Engine/Audio/Data/tone-stereo-44100.ogg", error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->GetChannels(), 2);
    EXPECT_EQ(clip->GetSampleRate(), 44100);
    // The channels carry different tones, so swapping or mixing them would change these counts.
    // The margin allows for lossy coding and for the clip's edges.
    EXPECT_NEAR(ZeroCrossings(clip->GetSamples(), 2, 0), 220, 6);
    EXPECT_NEAR(ZeroCrossings(clip->GetSamples(), 2, 1), 440, 6);
}

TEST(AudioClipFiles, MissingFileNamesThePath) {
    std::string error;
    EXPECT_EQ(Engine::AudioClip::Load("/nonexistent/beep.wav", error), nullptr);
    EXPECT_EQ(error, "'/nonexistent/beep.wav': no such file");
}

// Three samples cannot fill stereo frames, three channels are not supported, and a rate of zero
// would leave the length undefined. These are caller mistakes, so they throw instead of filling an
// error string.
TEST(AudioClipFiles, BadConstructionIsAProgrammingError) {
    EXPECT_THROW(Engine::AudioClip("c", {0, 0, 0}, 2, 8000), std::invalid_argument);
    EXPECT_THROW(Engine::AudioClip("c", {}, 3, 8000), std::invalid_argument);
    EXPECT_THROW(Engine::AudioClip("c", {}, 1, 0), std::invalid_argument);
}

TEST(AudioClipAssets, SoundFilesLoadFromTheResourcesFolder) {
    ContentTests::TempContent content;
    const Bytes wav = MakeWav({1, 1, 8000, 16}, {1, 0, 2, 0});
    content.Write("Resources/Sounds/pop.wav", std::string(wav.begin(), wav.end()));
    // These 16 bytes end right after a chunk tag, so reading that chunk's size fails at offset 16
    // with nothing left, as the message below says.
    content.Write("Resources/Sounds/broken.wav", "RIFF....WAVEjunk");
    // copy_file does not create folders, so this has to come after the writes that made
    // Resources/Sounds.
    std::filesystem::copy_file(LIDORO_SOURCE_DIR "/Tests/Engine/Audio/Data/tone-stereo-44100.ogg",
                               content.Root() / "Resources/Sounds/tone.ogg");
    Engine::AssetDatabase assets(content.Root());
    TestSupport::LogCapture log;

    auto pop = assets.Load<Engine::AudioClip>("Sounds/pop");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->GetName(), "pop");
    EXPECT_EQ(pop->GetSamples(), (std::vector<std::int16_t>{1, 2}));
    auto tone = assets.Load<Engine::AudioClip>("Sounds/tone");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->GetChannels(), 2);
    // The log must still be empty here, so that the single error counted below belongs to the
    // broken file.
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(assets.Load<Engine::AudioClip>("Sounds/broken"), nullptr);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_EQ(log.Entries()[0].message,
              "Resources/Sounds/broken.wav: is not a readable sound (truncated input: an int32 needs 4 bytes at offset 16, "
              "only 0 left)");
}
