#pragma once
#include <vector>

#include "Scripts/Autoplay/AutoplayStrategy.h"

namespace Ombrix::Corvel::Runner {
class ConstantForwardMovement;
}

// The runner's play: holds the finger down and drags it sideways towards the free lane ahead,
// away from the hazards coming up and onto the power-ups where that lane is free too. Lifts and
// presses again near the middle when the finger nears the edge of the screen.
class RunnerStrategy : public AutoplayStrategy {
public:
    static constexpr int kLanes = 17;
    static constexpr float kLookAhead = 9.0f;  // track units ahead of the runner that are read

    std::string Name() const override { return "Runner"; }
    void Step(AutoplayContext& context) override;

    // What lies ahead on the track: its sideways extent and how far ahead it is.
    struct Ahead {
        float minX, maxX, distance;
    };
    // The sideways x to steer to, of `kLanes` evenly spaced over the track: the nearest to
    // `current` that no hazard covers (widened by `radius`), where a covering hazard further
    // ahead counts less than a near one and a near one between `current` and the lane blocks the
    // way there; a lane with a power-up in `wanted` is preferred.
    static float ChooseLane(float pathWidth, float radius, float current, const std::vector<Ahead>& hazards,
                            const std::vector<float>& wanted);
};
