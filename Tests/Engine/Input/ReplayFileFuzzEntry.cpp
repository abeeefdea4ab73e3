/*
 * Exercises the recording decoder and encoder against each other on arbitrary bytes. RoundTrip
 * decodes the input, encodes the result, decodes that and encodes it a second time, stopping at
 * the first stage that disagrees and naming it in problem. A BinaryFormatError from the first
 * decode is a pass, while the same exception later on is a failure, which is why there are two
 * separate try blocks.
 */
#include "Tests/Engine/Input/ReplayFileFuzzEntry.h"

#include <bit>
#include <vector>

#include "Engine/Files/BinaryFormatError.h"
#include "Engine/Input/InputRecording.h"

namespace ReplayFuzz {
namespace {

bool SameScript(const Engine::InputScript& a, const Engine::InputScript& b) {
    // The counts are compared first because the loop takes its bound from a and uses the same
    // index into b.
    if (a.FrameCount() != b.FrameCount() || a.screenSize != b.screenSize) return false;
    for (int i = 0; i < a.FrameCount(); ++i) {
        if (a.Frames()[static_cast<std::size_t>(i)] != b.Frames()[static_cast<std::size_t>(i)] || a.FocusAt(i) != b.FocusAt(i)) return false;
    }
    return true;
}

}  // namespace

bool RoundTrip(const std::uint8_t* data, std::size_t size, std::string& problem) {
    Engine::InputRecording first;
    try {
        first = Engine::InputRecording::Decode({data, size});
    } catch (const Engine::BinaryFormatError&) {
        return true;  // refused with a message naming the offset: what a bad file should get
    }
    try {
        const std::vector<std::uint8_t> written = first.Encode();
        const Engine::InputRecording second = Engine::InputRecording::Decode(written);
        // The step is compared by its bits: a NaN that comes back unchanged counts as equal, which
        // != would deny, and a zero that changes sign counts as different.
        if (second.programVersion != first.programVersion || second.seed != first.seed || second.contentHash != first.contentHash ||
            std::bit_cast<std::uint64_t>(second.fixedStep) != std::bit_cast<std::uint64_t>(first.fixedStep)) {
            problem = "the header differs after writing";
            return false;
        }
        if (!SameScript(first.script, second.script)) {
            problem = "the frames differ after writing";
            return false;
        }
        if (second.Encode() != written) {
            problem = "writing the recording again gives other bytes";
            return false;
        }
    } catch (const Engine::BinaryFormatError& e) {
        problem = std::string("a written recording does not read back: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace ReplayFuzz
