// Frame in which tweens and sequences complete at a fixed step of 0.1 s, and the value they
// leave. Tweens are made between frames, so they start in the next frame (frame 0 below).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Holds the float that a case animates. Its tweens capture this in their getter and setter, so an
// Env must stay at one address and outlive the last update of a tween it made.
struct Env {
    TweenManager& tweens;
    float value = 0.0f;

    // Linear ease is set here so that a case can be worked out from time alone; calls chained onto
    // the result add delay, loops or relative mode.
    Tween Float(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

struct TweenTimingCase {
    const char* name;
    std::function<Tween(Env&)> build;
    // Total running time divided by the time that passes per frame. Frame 0 adds no time, so 1.0 s
    // at 0.1 s a frame completes in frame 10.
    int completesInFrame;  // counted from the frame the tween starts in (0)
    float finalValue;
    float timeScale = 1.0f;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; failures then print the name instead of raw bytes.
void PrintTo(const TweenTimingCase& c, std::ostream* os) { *os << c.name; }

// Delays, loops and intervals add to the length: three loops of 0.4 s end in frame 12, and as
// Incremental they stack 2 + 2 + 2 = 6. A joined child runs beside the previous one, so 0.5 s with
// 0.3 s still ends in frame 5. An insert at 1.0 s lasting 0.2 s stretches a 0.5 s sequence to
// frame 12. At half time scale a frame is worth 0.05 s, so 0.5 s takes 10 frames.
const TweenTimingCase kTweenCases[] = {
    {"OneSecond", [](Env& e) { return e.Float(1, 1.0f); }, 10, 1},
    {"DelayPlusDuration", [](Env& e) { return e.Float(1, 1.0f).SetDelay(0.5f); }, 15, 1},
    {"ZeroDurationSameFrame", [](Env& e) { return e.Float(1, 0.0f); }, 0, 1},
    {"ZeroDurationAfterDelay", [](Env& e) { return e.Float(1, 0.0f).SetDelay(0.3f); }, 3, 1},
    {"RestartLoops", [](Env& e) { return e.Float(1, 0.5f).SetLoops(3); }, 15, 1},
    {"YoyoEvenLoopsEndAtStart", [](Env& e) { return e.Float(1, 0.5f).SetLoops(2, LoopType::Yoyo); }, 10, 0},
    {"YoyoOddLoopsEndAtEnd", [](Env& e) { return e.Float(1, 0.5f).SetLoops(3, LoopType::Yoyo); }, 15, 1},
    {"IncrementalLoopsAddUp", [](Env& e) { return e.Float(2, 0.4f).SetLoops(3, LoopType::Incremental); }, 12, 6},
    {"RelativeEnd", [](Env& e) { e.value = 5; return e.Float(2, 0.3f).SetRelative(); }, 3, 7},
    {"GameTimeAtHalfScale", [](Env& e) { return e.Float(1, 0.5f); }, 10, 1, 0.5f},
    {"RealTimeUnderScaleZero", [](Env& e) { return e.Float(1, 0.5f).SetRealTime(); }, 5, 1, 0.0f},
    {"SequenceAppend",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).Append(e.Float(3, 0.3f)); }, 8, 3},
    {"SequenceJoin",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).Join(e.tweens.DelayedCall(0.3f, [] {})); },
     5, 1},
    {"SequenceInsertBeyondEnd",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).Insert(1.0f, e.Float(4, 0.2f)); }, 12, 4},
    {"SequenceInterval",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).AppendInterval(0.5f); }, 10, 1},
    {"SequencePrependInterval",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).PrependInterval(0.2f); }, 7, 1},
    {"SequenceWithDelay",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f)).SetDelay(0.3f); }, 8, 1},
    {"ChildDelayCountsInPlacement",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.5f).SetDelay(0.2f)).Append(e.Float(2, 0.1f)); },
     8, 2},
    {"NestedSequences",
     [](Env& e) {
         // The trailing interval counts towards the inner length: 0.2 + 0.3 = 0.5 s, then the
         // outer tween adds 0.5 s, which gives frame 10.
         Sequence inner = e.tweens.CreateSequence().Append(e.Float(1, 0.2f)).AppendInterval(0.3f);
         return e.tweens.CreateSequence().Append(inner).Append(e.Float(2, 0.5f));
     },
     10, 2},
    {"SequenceRestartLoops",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.3f)).SetLoops(2); }, 6, 1},
    {"SequenceYoyoEndsAtStart",
     [](Env& e) { return e.tweens.CreateSequence().Append(e.Float(1, 0.3f)).SetLoops(2, LoopType::Yoyo); }, 6, 0},
    {"EmptySequenceSameFrame", [](Env& e) { return Tween(e.tweens.CreateSequence()); }, 0, 0},
};

class TweenTiming : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<TweenTimingCase> {
protected:
    // The time scale is global, so a case that ran at 0 or 0.5 would slow the tests after it. The
    // destructor also runs when an ASSERT leaves the body early.
    ~TweenTiming() override { Time::SetTimeScale(1.0f); }
};

TEST_P(TweenTiming, CompletesInTheExpectedFrame) {
    const TweenTimingCase& tc = GetParam();
    Env env{TweenManager::Get()};
    Time::SetTimeScale(tc.timeScale);
    Tween tween = tc.build(env);
    std::optional<int> completedAt;
    int frame = 0;
    // Attached before the first Step, so that a tween completing in frame 0 is still heard.
    tween.OnComplete([&] { completedAt = frame; });
    // The callback runs inside Step, before ++frame, so it records the index of the running frame.
    // The loop then ends without another step, and the value checked below is the one left by
    // completion.
    for (; frame <= 40 && !completedAt; ++frame) Step();
    ASSERT_TRUE(completedAt.has_value()) << "never completed";
    EXPECT_EQ(*completedAt, tc.completesInFrame);
    EXPECT_FLOAT_EQ(env.value, tc.finalValue);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill after completing";
}

INSTANTIATE_TEST_SUITE_P(Table, TweenTiming, ::testing::ValuesIn(kTweenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
