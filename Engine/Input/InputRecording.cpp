/*
 * Turns a recorded run into a compact binary file and back. Encode writes the header fields in a
 * fixed order and then only the frames that hold events or a focus change, each with its index;
 * Decode reads the same order, checks values as it goes and refills the gaps with waits. Both
 * sides must change together, along with the format byte, or older files would be misread. Load
 * and Save wrap them with file access and turn failures into an error text.
 */
#include "Engine/Input/InputRecording.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

#include "Engine/Files/BinaryFormatError.h"
#include "Engine/Files/BinaryReader.h"
#include "Engine/Files/BinaryWriter.h"

namespace Engine {
namespace {

constexpr char kMagic[4] = {'L', 'R', 'E', 'C'};
// One event: type, finger, x, y.
constexpr std::size_t kEventBytes = 1 + 4 + 4 + 4;
// One frame with nothing in it: index, focus, event count.
constexpr std::size_t kFrameBytes = 4 + 1 + 4;
// Nine hours at 60 frames a second: a frame count past it is a damaged file, not a long run.
constexpr std::uint32_t kMaxFrames = 1u << 21;

[[noreturn]] void Fail(std::size_t at, const std::string& what) {
    throw BinaryFormatError(what + " at offset " + std::to_string(at));
}

float ReadFiniteFloat(BinaryReader& in, const char* what) {
    // Taken before the read, so the error points at the start of the bad value and not past it.
    const std::size_t at = in.Position();
    const float v = std::bit_cast<float>(in.ReadUInt32());
    if (!std::isfinite(v)) Fail(at, std::string(what) + " is not a finite number");
    return v;
}

void WriteFloat(BinaryWriter& out, float v) { out.WriteUInt32(std::bit_cast<std::uint32_t>(v)); }

}  // namespace

std::vector<std::uint8_t> InputRecording::Encode() const {
    BinaryWriter out;
    for (char c : kMagic) out.WriteByte(static_cast<std::uint8_t>(c));
    out.WriteByte(kFormat);
    out.WriteString(programVersion);
    out.WriteInt64(static_cast<std::int64_t>(seed));
    out.WriteInt64(std::bit_cast<std::int64_t>(fixedStep));
    out.WriteInt64(static_cast<std::int64_t>(contentHash));
    out.WriteBool(script.screenSize.has_value());
    // The two floats are written even without a screen size, so the fields after them keep their
    // place; Decode reads both and uses them only when the flag is set.
    const glm::vec2 screen = script.screenSize.value_or(glm::vec2(0.0f));
    WriteFloat(out, screen.x);
    WriteFloat(out, screen.y);
    const auto& frames = script.Frames();
    out.WriteUInt32(static_cast<std::uint32_t>(frames.size()));
    std::vector<std::uint32_t> used;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // A focus frame has no events, so testing for events alone would drop it.
        if (!frames[i].empty() || script.FocusAt(static_cast<int>(i))) used.push_back(static_cast<std::uint32_t>(i));
    }
    out.WriteInt32(static_cast<std::int32_t>(used.size()));
    for (std::uint32_t i : used) {
        out.WriteUInt32(i);
        const auto focus = script.FocusAt(static_cast<int>(i));
        out.WriteByte(focus ? (*focus ? 2 : 1) : 0);
        const auto& events = frames[i];
        out.WriteInt32(static_cast<std::int32_t>(events.size()));
        for (const PointerEvent& e : events) {
            out.WriteByte(static_cast<std::uint8_t>(e.type));
            out.WriteInt32(e.fingerId);
            WriteFloat(out, e.position.x);
            WriteFloat(out, e.position.y);
        }
    }
    return out.TakeBytes();
}

InputRecording InputRecording::Decode(std::span<const std::uint8_t> bytes) {
    BinaryReader in(bytes);
    InputRecording r;
    const auto magic = in.ReadBytes(sizeof kMagic);
    for (std::size_t i = 0; i < sizeof kMagic; ++i) {
        if (magic[i] != static_cast<std::uint8_t>(kMagic[i])) Fail(0, "not an input recording (no \"LREC\")");
    }
    // The magic takes offsets 0 to 3, so a wrong format byte is reported at offset 4.
    const std::size_t formatAt = in.Position();
    if (const std::uint8_t format = in.ReadByte(); format != kFormat)
        Fail(formatAt, "recording format " + std::to_string(format) + " is not " + std::to_string(kFormat));
    r.programVersion = in.ReadString();
    r.seed = static_cast<std::uint64_t>(in.ReadInt64());
    const std::size_t stepAt = in.Position();
    r.fixedStep = std::bit_cast<double>(in.ReadInt64());
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(r.fixedStep > 0.0 && r.fixedStep <= 1.0)) Fail(stepAt, "fixed step is not between 0 and 1 second");
    r.contentHash = static_cast<std::uint64_t>(in.ReadInt64());
    const bool hasScreen = in.ReadBool();
    const std::size_t screenAt = in.Position();
    const glm::vec2 screen{ReadFiniteFloat(in, "screen width"), ReadFiniteFloat(in, "screen height")};
    if (hasScreen) {
        if (!(screen.x > 0.0f && screen.y > 0.0f)) Fail(screenAt, "screen size is not positive");
        r.script.screenSize = screen;
    }
    const std::size_t countAt = in.Position();
    const std::uint32_t frameCount = in.ReadUInt32();
    if (frameCount > kMaxFrames) Fail(countAt, "frame count " + std::to_string(frameCount) + " is more than " + std::to_string(kMaxFrames));
    const std::size_t used = in.ReadCount(kFrameBytes);
    std::int64_t next = 0;
    for (std::size_t k = 0; k < used; ++k) {
        const std::size_t frameAt = in.Position();
        const std::uint32_t index = in.ReadUInt32();
        // next is one past the last index read, so indexes must strictly rise: after frame 4 it is
        // 5, and a second 4 fails. This also keeps the subtraction below from going negative.
        if (index < next || index >= frameCount) Fail(frameAt, "frame index " + std::to_string(index) + " is out of order or past the frame count");
        r.script.Wait(static_cast<int>(index - next));
        const std::size_t focusAt = in.Position();
        const std::uint8_t focus = in.ReadByte();
        if (focus > 2) Fail(focusAt, "focus " + std::to_string(focus) + " is not 0, 1 or 2");
        const std::size_t count = in.ReadCount(kEventBytes);
        InputScript::Frame events;
        events.reserve(count);
        for (std::size_t e = 0; e < count; ++e) {
            PointerEvent pe;
            const std::size_t typeAt = in.Position();
            const std::uint8_t type = in.ReadByte();
            // Hover is the last enumerator, so this bounds the cast; a type added after it has to
            // move this limit.
            if (type > static_cast<std::uint8_t>(PointerEventType::Hover)) Fail(typeAt, "event type " + std::to_string(type) + " is unknown");
            pe.type = static_cast<PointerEventType>(type);
            const std::size_t fingerAt = in.Position();
            pe.fingerId = in.ReadInt32();
            if (pe.fingerId < 0) Fail(fingerAt, "finger " + std::to_string(pe.fingerId) + " is negative");
            pe.position.x = ReadFiniteFloat(in, "event x");
            pe.position.y = ReadFiniteFloat(in, "event y");
            events.push_back(pe);
        }
        // Focus and AddFrame each append a frame of their own, so an entry with both would take
        // two frames and shift those after it. Encode does not yield one, since a focus frame is
        // created empty.
        if (focus != 0 && !events.empty()) Fail(focusAt, "a focus change and events in one frame");
        if (focus != 0) r.script.Focus(focus == 2);
        else r.script.AddFrame(std::move(events));
        next = static_cast<std::int64_t>(index) + 1;
    }
    if (!in.AtEnd()) Fail(in.Position(), std::to_string(in.Remaining()) + " bytes after the last frame");
    // Restores the idle tail that Encode left out: with 10 frames and 6 as the last index, next is
    // 7 and 3 waits follow. With no stored frames, the whole count becomes waits.
    r.script.Wait(static_cast<int>(frameCount - next));
    return r;
}

std::optional<InputRecording> LoadInputRecording(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    // istreambuf_iterator reads raw characters, so bytes that look like whitespace are kept.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return InputRecording::Decode(bytes);
    } catch (const BinaryFormatError& e) {
        error = path + " is malformed: " + e.what();
        return std::nullopt;
    }
}

bool SaveInputRecording(const InputRecording& recording, const std::string& path, std::string& error) {
    const std::vector<std::uint8_t> bytes = recording.Encode();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so the one test below covers a failed open, write or
    // flush.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace Engine
