#pragma once
#include "Scripts/Autoplay/AutoplayStrategy.h"

// The level's pay-out: waits until Claim can be pressed and is what a tap at its centre reaches,
// then taps it once, after a person's short look at the panel.
class TallyStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kClaim = "Claim";

    std::string Name() const override { return "Tally"; }
    void Step(AutoplayContext& context) override;

private:
    bool looked_ = false;
    bool tapped_ = false;
};
