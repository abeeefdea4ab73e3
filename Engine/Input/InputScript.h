#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "Engine/Input/PointerEvent.h"
#include "Engine/Math/Rect.h"

namespace Engine {

// Scripted pointer input, frame by frame, for tests, autoplay and replays of recordings.
// Each step adds frames; frame i of the script is fed to the input service at the i-th Input
// stage after playback starts. Positions are screen pixels, y up.
//
// JSON form (a recording is saved the same way, as "events" and "wait" steps):
//   { "screen": [1080, 1920], "safeArea": [0, 0, 1080, 1800],
//     "steps": [ {"press": [540, 300]},
//                {"drag": [[540, 300], [540, 900]], "frames": 20},
//                {"release": true},
//                {"tap": [100, 100], "finger": 1},
//                {"wait": 5},
//                {"events": [{"type": "down", "finger": 2, "at": [10, 10]}]},
//                {"focus": false} ] }
// A "focus" step is one frame in which the program loses (false) or regains (true) focus.
// "finger" defaults to 0; "screen" and "safeArea" are optional and applied when playback starts.
class InputScript {
public:
    using Frame = std::vector<PointerEvent>;

    // One frame with the finger going down. Throws std::logic_error when it is already down.
    InputScript& Press(glm::vec2 at, int finger = 0);
    // `frames` frames moving the held finger along the path (by distance, evenly spaced), ending
    // at its last point. Throws std::logic_error when the finger is not down, the path is empty
    // or frames < 1.
    InputScript& Drag(const std::vector<glm::vec2>& path, int frames, int finger = 0);
    // One frame with the finger going up where it is. Throws std::logic_error when it is not down.
    InputScript& Release(int finger = 0);
    // Press, then Release in the next frame.
    InputScript& Tap(glm::vec2 at, int finger = 0);
    InputScript& Wait(int frames);
    // One frame of raw events, as recorded.
    InputScript& AddFrame(Frame events);
    // One frame in which the program's focus changes (minimised, another window in front).
    InputScript& Focus(bool focused);
    // The focus change of frame `index`, if it has one.
    std::optional<bool> FocusAt(int index) const;

    const std::vector<Frame>& Frames() const { return frames_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }

    std::optional<glm::vec2> screenSize;
    std::optional<Rect> safeArea;

    nlohmann::json ToJson() const;

private:
    std::vector<Frame> frames_;
    std::map<int, bool> focus_;      // frame index -> focus from that frame on
    std::map<int, glm::vec2> held_;  // fingers down at the end of the script, where they are
};

// Parses the JSON form; on failure returns nothing and sets `error` to what is wrong and where.
std::optional<InputScript> ParseInputScript(const nlohmann::json& json, std::string& error);
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);
bool SaveInputScript(const InputScript& script, const std::string& path, std::string& error);

}  // namespace Engine
