#pragma once
#include <glm/vec2.hpp>

#include "Scripts/Autoplay/AutoplayStrategy.h"

// Mows as a player would: presses on the lawn (its bounds projected through the camera) and
// sweeps it in rows, back and forth, from a random end; then lifts and starts again.
class GrassStrategy : public AutoplayStrategy {
public:
    std::string Name() const override { return "GrassCutting"; }
    void Step(AutoplayContext& context) override;

    // The lawn's screen box, shrunk a little so the sweep stays on the lawn and clipped to the
    // screen (to its edge where the lawn runs past it); false when there
    // is no lawn on screen.
    static bool LawnOnScreen(AutoplayContext& context, glm::vec2& lo, glm::vec2& hi);
};
