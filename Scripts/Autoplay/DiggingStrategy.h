#pragma once
#include <glm/vec2.hpp>

#include "Scripts/Autoplay/AutoplayStrategy.h"

// Digs as a player would: presses over the pool (its pit projected through the camera) and
// sweeps it row by row, scrubbing back and forth so the shovel lingers, then lifts and presses
// again somewhere else.
class DiggingStrategy : public AutoplayStrategy {
public:
    std::string Name() const override { return "Digging"; }
    void Step(AutoplayContext& context) override;

    // The pit's screen box, shrunk to where the pool's rounded outline surely is; false when
    // there is no pit on screen to dig.
    static bool PitOnScreen(AutoplayContext& context, glm::vec2& lo, glm::vec2& hi);
};
