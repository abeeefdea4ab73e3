/*
 * Parses a RIFF/WAVE file and converts its samples to 16 bits. Decode walks the chunks in file
 * order, remembers the format chunk, skips unknown ones and returns at the first data chunk.
 * ConvertSample relies on the format checks made there, as it does not reject widths itself. A
 * BinaryFormatError thrown while reading becomes a false result with its message in the error
 * string.
 */
#include "Engine/Audio/WavDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Files/BinaryReader.h"

namespace Engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Compares four bytes without a length check, so the span must hold at least four.
bool Tag(std::span<const std::uint8_t> b, const char* tag) { return std::memcmp(b.data(), tag, 4) == 0; }

// Values outside -1..1 are clamped. Both ends scale by 32767, so -1.0 gives -32767, and 0.5 gives
// 16384 after rounding. NaN is caught first because clamp would let it through to lround, which
// has no defined result for it.
std::int16_t FromFloat(double v) {
    if (!(v == v)) return 0;  // NaN
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// Reads one little-endian sample of bits / 8 bytes at p. Wider integers keep their top two bytes;
// the lower ones are dropped without rounding.
std::int16_t ConvertSample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            // Building the value from single bytes makes the result independent of the host's byte
            // order and of the alignment of p.
            std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
            float f;
            std::memcpy(&f, &u, 4);
            return FromFloat(f);
        }
        std::uint64_t u = 0;
        // Runs from the last byte down, so p[7] ends in the top bits.
        for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
        double d;
        std::memcpy(&d, &u, 8);
        return FromFloat(d);
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512.
        case 8: return static_cast<std::int16_t>((int(p[0]) - 128) * 256);
        case 16: return static_cast<std::int16_t>(p[0] | p[1] << 8);
        case 24: return static_cast<std::int16_t>(p[1] | p[2] << 8);
        default: return static_cast<std::int16_t>(p[2] | p[3] << 8);  // 32: the top 16 bits
    }
}

}  // namespace

// Bytes 4 to 7 hold the RIFF size, which is not compared with the real size.
bool WavDecoder::IsWav(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 12 && Tag(bytes.subspan(0, 4), "RIFF") && Tag(bytes.subspan(8, 4), "WAVE");
}

bool WavDecoder::Decode(std::span<const std::uint8_t> bytes, DecodedAudio& out, std::string& error) {
    if (!IsWav(bytes)) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    try {
        BinaryReader r(bytes);
        r.Skip(12);
        bool haveFormat = false;
        std::uint16_t format = 0;
        int channels = 0;
        int bits = 0;
        std::uint32_t rate = 0;
        std::uint16_t blockAlign = 0;
        while (!r.AtEnd()) {
            const auto id = r.ReadBytes(4);
            const std::uint32_t size = r.ReadUInt32();
            // Tested before the chunk is read, so the error can name the chunk.
            if (size > r.Remaining()) {
                error = "chunk '" + std::string(id.begin(), id.end()) + "' is truncated";
                return false;
            }
            // The chunk gets its own reader while r moves past it, so extra fields at the end of a
            // long format chunk need no skipping.
            BinaryReader chunk(r.ReadBytes(size));
            // The last chunk may lack its pad byte; then there is nothing to skip.
            if (size % 2 == 1 && !r.AtEnd()) r.Skip(1);  // chunks are padded to even sizes
            if (Tag(id, "fmt ")) {
                format = chunk.ReadUInt16();
                channels = chunk.ReadUInt16();
                rate = chunk.ReadUInt32();
                chunk.Skip(4);  // byte rate
                blockAlign = chunk.ReadUInt16();
                bits = chunk.ReadUInt16();
                // The extensible code only says that the real one follows, so it is replaced and
                // the checks below see plain PCM or float.
                if (format == kFormatExtensible) {
                    chunk.Skip(8);                  // extension size, valid bits, channel mask
                    format = chunk.ReadUInt16();  // first two bytes of the sub-format GUID
                }
                haveFormat = true;
            } else if (Tag(id, "data")) {
                if (!haveFormat) {
                    error = "data chunk before the format chunk";
                    return false;
                }
                const bool intOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
                const bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
                if (!intOk && !floatOk) {
                    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
                    return false;
                }
                if (channels != 1 && channels != 2) {
                    error = std::to_string(channels) + " channels; only mono and stereo are supported";
                    return false;
                }
                // The upper bound also keeps the later cast to int in range.
                if (rate == 0 || rate > 384000) {
                    error = "bad sample rate " + std::to_string(rate);
                    return false;
                }
                const int bytesPerSample = bits / 8;
                // 16-bit stereo must have blocks of 4 bytes. This also rules out 0, by which the
                // frame count below would divide.
                if (blockAlign != bytesPerSample * channels) {
                    error = "block size " + std::to_string(blockAlign) + " does not match the format";
                    return false;
                }
                // Rounds down, so an incomplete last frame is dropped: 10 bytes in blocks of 4
                // give 2 frames.
                const std::size_t frames = size / blockAlign;
                out.samples.resize(frames * static_cast<std::size_t>(channels));
                const std::uint8_t* p = chunk.ReadBytes(frames * blockAlign).data();
                for (std::size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = ConvertSample(p + i * bytesPerSample, format, bits);
                out.channels = channels;
                out.sampleRate = static_cast<int>(rate);
                return true;
            }
        }
        error = haveFormat ? "no data chunk" : "no format chunk";
        return false;
    } catch (const BinaryFormatError& e) {
        error = e.what();
        return false;
    }
}

}  // namespace Engine
