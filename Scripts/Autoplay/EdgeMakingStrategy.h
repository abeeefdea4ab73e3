#pragma once
#include "Scripts/Autoplay/AutoplayStrategy.h"

// Edge making as a person does it: taps an owned style, sometimes a second one while the
// stones still fall, then taps confirm once it shows.
class EdgeMakingStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kConfirm = "Confirm";

    std::string Name() const override { return "EdgeMaking"; }
    void Step(AutoplayContext& context) override;

private:
    int picks_ = 0;
    int wantedPicks_ = 0;
    bool confirmed_ = false;
};
