#pragma once
#include "Scripts/Autoplay/AutoplayStrategy.h"

// Once, in the first level: opens the settings with the gear, switches the music off and on
// again, and closes the popup with a tap on the dim background.
class SettingsStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kGear = "Settings";
    static constexpr const char* kMusic = "Music";
    static constexpr const char* kBackground = "Dim";
    static constexpr double kGiveUpAfter = 5.0;  // seconds without a gear to tap

    std::string Name() const override { return "Settings"; }
    void Step(AutoplayContext& context) override;
    bool IsDone() const override { return step_ == Stage::Done; }

private:
    enum class Stage { OpenGear, FirstMusic, SecondMusic, Close, Done };
    Stage step_ = Stage::OpenGear;
    double started_ = -1.0;
};
