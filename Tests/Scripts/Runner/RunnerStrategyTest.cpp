/*
 * Checks the lane the runner strategy picks, as a table of cases run through one loop. Each case
 * gives the current position, the hazards and the wanted spots, and a predicate accepts a range of
 * lanes instead of one exact value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Scripts/Autoplay/RunnerStrategy.h"

namespace {

using Ahead = RunnerStrategy::Ahead;

constexpr float kWidth = 3.4f;   // the shipped track's
constexpr float kRadius = 0.4f;  // the runner's, with the bot's margin

struct LaneCase {
    const char* name;
    float current;
    std::vector<Ahead> hazards;
    std::vector<float> wanted;
    std::function<bool(float)> good;
};

TEST(RunnerStrategyLane, SteersClearOfWhatComesUpAndTowardsPowerUps) {
    // The bounds follow from the radius: a hazard from -0.5 to 0.5 blocks centres up to 0.9 either
    // way. In the last case the free centres run from -1.25 + 0.4 = -0.85 to -0.05 - 0.4 = -0.45,
    // and the predicate allows 0.01 more on each side.
    const std::vector<LaneCase> cases = {
        {"nothing ahead: stays where it is", 0.4f, {}, {}, [](float x) { return std::fabs(x - 0.4f) < 0.11f; }},
        {"a hazard in the middle: just past its side", 0.0f, {{-0.5f, 0.5f, 3.0f}}, {},
         [](float x) { return std::fabs(x) >= 0.9f && std::fabs(x) < 1.2f; }},
        {"a near hazard between it and the free side is not crossed", 1.0f, {{-0.2f, 0.2f, 2.0f}, {1.2f, 1.7f, 4.0f}}, {},
         [](float x) { return x > 0.6f && x < 0.8f; }},
        {"the near hazard counts more than one further on", 0.0f, {{-0.3f, 1.7f, 4.0f}, {-1.7f, -0.9f, 9.0f}}, {},
         [](float x) { return x <= -0.7f && x > -0.95f; }},
        {"a coin pulls it over", 0.0f, {}, {1.2f}, [](float x) { return std::fabs(x - 1.2f) < 0.65f; }},
        {"but not onto a hazard", 0.0f, {{0.6f, 1.7f, 3.0f}}, {1.2f}, [](float x) { return x < 0.2f; }},
        {"a gap of twice the radius and a little is found", -1.0f, {{-1.7f, -1.25f, 3.0f}, {-0.05f, 1.7f, 3.0f}}, {},
         [](float x) { return x > -0.86f && x < -0.44f; }},
    };
    for (const LaneCase& c : cases) {
        const float lane = RunnerStrategy::ChooseLane(kWidth, kRadius, c.current, c.hazards, c.wanted);
        EXPECT_TRUE(c.good(lane)) << c.name << ": " << lane;
        // The lane's centre may reach the track's edge at 1.7.
        EXPECT_LE(std::fabs(lane), kWidth / 2 + 1e-4f) << c.name << ": on the track";
    }
}

}  // namespace
