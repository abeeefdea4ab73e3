#pragma once
#include "Scripts/Autoplay/AutoplayStrategy.h"

// Pours as a player would: presses over the pool floor (its bounds projected through the
// camera) and sweeps it in rows, alternating direction, until the phase ends.
class ConcreteStrategy : public AutoplayStrategy {
public:
    std::string Name() const override { return "Concrete"; }
    void Step(AutoplayContext& context) override;
};
