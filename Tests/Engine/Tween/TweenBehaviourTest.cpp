// Callbacks, control, sequences, dead targets and routines waiting on tweens, driven through the
// real runtime at a fixed step of 0.1 s.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;
using ::testing::ElementsAre;

namespace {

class TweenTest : public TestSupport::RuntimeFixture {
protected:
    // Bound after the base fixture's constructor has run, because bases are initialized before
    // members.
    TweenManager& tweens = TweenManager::Get();
    float value = 0.0f;
    std::vector<std::string> journal;

    // The start is not passed in: the tween reads it through the getter. With the linear ease, a
    // tween from 0 to 1 holds elapsed / duration, which the expected values below rely on.
    Tween Float(float end, float duration) {
        return tweens.To<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Records every callback of the tween under `name`; updates only when asked.
    Tween Record(Tween t, const std::string& name, bool updates = false) {
        t.OnStart([this, name] { journal.push_back(name + ":start"); })
            .OnStepComplete([this, name] { journal.push_back(name + ":step"); })
            .OnComplete([this, name] { journal.push_back(name + ":complete"); })
            .OnKill([this, name] { journal.push_back(name + ":kill"); });
        // Kept optional because it adds an entry for each frame, which would swamp the order the
        // other tests compare.
        if (updates) t.OnUpdate([this, name] { journal.push_back(name + ":update"); });
        return t;
    }
};

TEST_F(TweenTest, CallbackOrderAndCounts) {
    int updates = 0;
    Tween t = Record(Float(1, 0.2f).SetLoops(2).SetDelay(0.1f), "t");
    t.OnUpdate([&] { ++updates; });
    Step();  // zero step, in the delay
    EXPECT_TRUE(journal.empty());
    Step();  // delay over: starts at 0
    EXPECT_THAT(journal, ElementsAre("t:start"));
    // Plays 0.4 s, which is two loops of 0.2 s. The last loop reports its step too, before the
    // completion and the kill.
    Step(4);
    EXPECT_THAT(journal, ElementsAre("t:start", "t:step", "t:step", "t:complete", "t:kill"));
    EXPECT_EQ(updates, 5);  // from the start frame through the end frame
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenTest, UpdateComesBeforeStepAndCompleteInTheLastFrame) {
    Tween t = Record(Float(1, 0.1f), "t", true);
    // The zero-length first frame already starts and updates the tween; the second covers the
    // whole 0.1 s.
    Step(2);
    EXPECT_THAT(journal, ElementsAre("t:start", "t:update", "t:update", "t:step", "t:complete", "t:kill"));
}

TEST_F(TweenTest, KillWithoutCompletingLeavesTheValue) {
    Tween t = Record(Float(1, 1.0f), "t");
    Step(4);
    t.Kill();
    EXPECT_FLOAT_EQ(value, 0.3f);
    EXPECT_FALSE(t.IsActive());
    Step(10);
    EXPECT_FLOAT_EQ(value, 0.3f) << "a killed tween must not move again";
    // Neither a step nor a completion is reported for a tween cut short.
    EXPECT_THAT(journal, ElementsAre("t:start", "t:kill"));
}

TEST_F(TweenTest, KillWithCompletingJumpsToTheEnd) {
    Tween t = Record(Float(1, 1.0f).SetLoops(3), "t");
    Step(2);
    // Called 0.1 s into the first of three loops. The jump still reports a step for each loop, so
    // listeners counting loops see all three.
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_THAT(journal, ElementsAre("t:start", "t:step", "t:step", "t:step", "t:complete", "t:kill"));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Tween t = Float(1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Step(8);  // 0.7 s: second loop, on the way back
    // An endless tween has no final end to jump to, so the loop in progress is finished instead.
    t.Complete();
    EXPECT_FLOAT_EQ(value, 0.0f) << "the back loop ends at the start value";
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, PauseHoldsTheClockAndPlayResumes) {
    Tween t = Float(1, 0.5f);
    Step(3);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(5);
    EXPECT_FLOAT_EQ(value, 0.4f);  // 0.2 s of 0.5 s
    t.Play();
    // Resuming brings no new zero-length step: two steps add 0.2 s, taking the value from 0.4 to
    // 0.8.
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.8f);
    EXPECT_TRUE(t.IsActive());
    Step();
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndStartsAgain) {
    Tween t = Record(Float(1, 0.5f).SetLoops(-1), "t");
    Step(4);
    t.Restart();
    // The rewind happens inside the call, before another frame runs.
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step();
    EXPECT_THAT(journal, ElementsAre("t:start", "t:start"));
    // The restarted tween again begins with a zero-length step, so it reports its start a second
    // time with nothing elapsed.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.0f);
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenStaysAndCanRestart) {
    Tween t = Float(1, 0.2f).SetAutoKill(false);
    Step(3);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());
    // Complete and still active, but no longer playing: the tween stays registered for a restart.
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    Step(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, ElapsedAndDuration) {
    Tween t = Float(1, 0.4f).SetLoops(3).SetDelay(0.2f);
    Step(9);  // 0.8 s on the clock, 0.6 s played
    EXPECT_NEAR(t.Elapsed(), 0.6f, 1e-5f);
    // Passing false leaves finished loops out: 0.6 s played is one loop of 0.4 s and 0.2 s of the
    // second. The delay counts in neither the elapsed time nor the duration.
    EXPECT_NEAR(t.Elapsed(false), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1.2f);
    EXPECT_FLOAT_EQ(t.Duration(false), 0.4f);
    EXPECT_EQ(t.CompletedLoops(), 1);
}

TEST_F(TweenTest, SnappingIntAndColourValues) {
    int count = 0;
    Color colour = Color::Black();
    tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    tweens.To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::White(), 1.0f).SetEase(Ease::Linear);
    Tween snapped = Float(10, 1.0f).SetSnapping();
    Step(4);  // 0.3 s: 3 on the nose, colour 0.3 grey
    EXPECT_EQ(count, 3);
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_NEAR(colour.r, 0.3f, 1e-5f);
    Step();  // 0.4 s
    EXPECT_EQ(count, 4);
    Step(7);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(colour, Color::White());
}

TEST_F(TweenTest, IntTweenRoundsHalvesToEven) {
    int count = 0;
    tweens.To<int>([&] { return count; }, [&](int v) { count = v; }, 5, 1.0f).SetEase(Ease::Linear);
    Step(6);  // 0.5 of the way: 2.5 -> 2
    EXPECT_EQ(count, 2);
}

TEST_F(TweenTest, CurveEase) {
    // The curve ends at 0.5, and the tween keeps that instead of forcing its end value: 10 * 0.5 =
    // 5.
    Float(10, 1.0f).SetEase(Curve::Linear(0, 0, 1, 0.5f));
    Step(11);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenTest, SequenceChildrenReadTheirStartWhenReached) {
    std::vector<float> starts;
    tweens.CreateSequence()
        .Append(Float(1, 0.2f))
        .Append(Float(3, 0.2f).OnStart([&] { starts.push_back(value); }));
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
    Step();
    // Had the second child read its start when it was appended, it would run from 0 to 3 and be at
    // 1.5 here.
    EXPECT_FLOAT_EQ(value, 2.0f) << "the second move starts from where the first ended";
    EXPECT_THAT(starts, ElementsAre(1.0f));
}

TEST_F(TweenTest, SequenceCallbacksFireAtTheirTimesInEveryLoop) {
    std::vector<std::string> log;
    auto at = [&](const char* what) { return [&log, what] { log.push_back(what + std::to_string(Time::FrameCount())); }; };
    tweens.CreateSequence()
        .AppendCallback(at("first@"))
        .Append(Float(1, 0.3f))
        .InsertCallback(0.2f, at("mid@"))
        .AppendCallback(at("end@"))
        .SetLoops(2)
        .OnStepComplete(at("loop@"));
    Step(8);
    // Frame 1 has zero length, so frame n stands at (n - 1) * 0.1 s. In frame 4 the first loop's
    // end callback comes first, then the callback at time 0 of the next loop, and the step report
    // last. After the final loop there is no further first callback.
    EXPECT_THAT(log, ElementsAre("first@1", "mid@3", "end@4", "first@4", "loop@4", "mid@6", "end@7", "loop@7"));
}

TEST_F(TweenTest, TallyTimelineOfAppendsAndJoins) {
    // pop P, settle; pop star 1; its settle joined by star 2's pop; ...: the reward starts at P + 2.4S.
    const float P = 0.5f, S = 0.3f;
    float panel = 0, s1 = 0, s2 = 0, s3 = 0;
    auto f = [&](float& v, float end, float d) {
        return tweens.To<float>([&v] { return v; }, [&v](float x) { v = x; }, end, d);
    };
    std::uint64_t rewardFrame = 0;
    const std::uint64_t startFrame = Time::FrameCount() + 1;
    // A join begins together with the tween appended last, and the next append waits for the
    // longer of the two. The pops therefore end at 0.71, 0.92 and 1.13 s, and the last settle of
    // 0.09 s brings the sequence to 1.22 s.
    tweens.CreateSequence()
        .Append(f(panel, 1.2f, P * 0.7f))
        .Append(f(panel, 1.0f, P * 0.3f))
        .Append(f(s1, 1.2f, S * 0.7f))
        .Append(f(s1, 1.0f, S * 0.3f))
        .Join(f(s2, 1.2f, S * 0.7f))
        .Append(f(s2, 1.0f, S * 0.3f))
        .Join(f(s3, 1.2f, S * 0.7f))
        .Append(f(s3, 1.0f, S * 0.3f))
        .AppendCallback([&] { rewardFrame = Time::FrameCount(); });
    Step(20);
    // P + 2.4 S = 1.22 s: the 13th step after the start frame.
    EXPECT_EQ(rewardFrame - startFrame, 13u);
    EXPECT_FLOAT_EQ(s3, 1.0f);
}

TEST_F(TweenTest, KillingASequenceKillsItsChildrenFirst) {
    Sequence s = tweens.CreateSequence();
    s.Append(Record(Float(1, 0.5f), "a")).Append(Record(Float(2, 0.5f), "b"));
    Record(s, "seq");
    Step(3);
    s.Kill();
    // The second child has not been reached, so it has no start entry, but it still reports its
    // kill.
    EXPECT_THAT(journal, ElementsAre("seq:start", "a:start", "a:kill", "b:kill", "seq:kill"));
}

TEST_F(TweenTest, NestedTweensAreControlledByTheirSequence) {
    Tween child = Float(1, 0.5f);
    Sequence s = tweens.CreateSequence().Append(child);
    EXPECT_THROW(child.Pause(), std::logic_error);
    EXPECT_THROW(child.SetDelay(1.0f), std::logic_error);
    // A tween can belong to one sequence, and a sequence cannot contain itself.
    EXPECT_THROW(tweens.CreateSequence().Append(child), std::logic_error);
    EXPECT_THROW(s.Append(s), std::logic_error);
    // An endless child would leave everything after it without a start time.
    EXPECT_THROW(s.Append(Float(1, 1).SetLoops(-1)), std::invalid_argument);
    // A handle to a plain tween does not convert to a sequence, and this shows at run time, not
    // when compiling.
    EXPECT_THROW(Sequence notOne = Float(1, 1), std::invalid_argument);
    Step();
    EXPECT_THROW(s.Append(Float(1, 1)), std::logic_error) << "a started sequence cannot change";
}

TEST_F(TweenTest, KillAllOfATargetAndById) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    Tween ta1 = Float(1, 1).SetTarget(a);
    Tween ta2 = TransformTweens::LocalMoveX(*a->GetTransform(), 1, 1);
    Tween tb = Float(1, 1).SetTarget(b).SetId("b-move");
    // Targets are matched by the exact object. The shortcut's target is the transform and not the
    // scene object that owns it, so each call finds one tween.
    EXPECT_EQ(tweens.KillAll(a->GetTransform()), 1);
    EXPECT_EQ(tweens.KillAll(a), 1);
    EXPECT_FALSE(ta1.IsActive());
    EXPECT_FALSE(ta2.IsActive());
    EXPECT_TRUE(tb.IsActive());
    EXPECT_EQ(tweens.KillById("b-move"), 1);
    EXPECT_FALSE(tb.IsActive());
    Step();
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A target destroyed mid-tween: no setter, getter or callback reaches it afterwards. The
// transform shortcuts would touch freed memory if they were called (the sanitizer run proves it).
TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    SceneObject* o = SceneObject::Create("o");
    int sets = 0;
    // The setter counts its calls and does not touch the object, so a late call would be counted
    // and not crash.
    Tween custom = tweens.To<float>(o, [] { return 0.0f; }, [&](float) { ++sets; }, 1, 1.0f);
    Record(custom, "custom", true);
    Tween move = Record(TransformTweens::LocalMove(*o->GetTransform(), {1, 2, 3}, 1.0f), "move");
    Tween punch = TransformTweens::PunchScale(*o->GetTransform(), glm::vec3(0.5f), 1.0f);
    Step(3);
    const int setsBefore = sets;
    // Drops the start and update entries made so far, so anything in the journal afterwards came
    // after the destruction.
    journal.clear();
    DestroyNow(o);
    // Runs well past the one-second durations, so a late completion would be noticed as well.
    Step(20);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(custom.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(punch.IsActive());
    // Killing or completing the dead tween later stays quiet too.
    custom.Kill(true);
    // On a live tween the same call would report a step, the completion and the kill.
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, DeadChildIsSkippedAndItsSequenceGoesOn) {
    SceneObject* o = SceneObject::Create("o");
    Tween dead = Record(TransformTweens::LocalMoveX(*o->GetTransform(), 5, 0.5f), "dead");
    Tween seq = tweens.CreateSequence().Append(dead).Join(Float(1, 0.5f));
    Record(seq, "seq");
    Step(2);
    journal.clear();
    // The object still exists when this returns, so the sequence meets the dead child while it is
    // being stepped.
    Destroy(o);  // deferred: gone at the end of this frame
    Step(10);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // The dead child adds nothing, not even a kill entry when its sequence ends, while the joined
    // tween still reaches 1.
    EXPECT_THAT(journal, ElementsAre("seq:step", "seq:complete", "seq:kill"));
}

TEST_F(TweenTest, ZeroDurationTweenMadeInAnUpdateCompletesThatFrame) {
    struct Maker : Component {
        float value = 0;
        bool completeInAfterUpdates = false;
        Tween tween;
        void OnUpdate() override {
            // A default-made handle is not valid, so the tween is made in the first update and not
            // again later.
            if (!tween.IsValid())
                tween = TweenManager::Get().To<float>([this] { return value; }, [this](float v) { value = v; }, 7, 0.0f);
        }
        // True only if tweens advance between the updates and this hook: the value is set and the
        // tween is already over in the frame that made it.
        void OnAfterUpdates() override { completeInAfterUpdates = value == 7.0f && !tween.IsActive(); }
    };
    Maker* m = SceneObject::Create("m")->AddComponent<Maker>();
    Step(2);  // start hook, then the first update
    EXPECT_TRUE(m->completeInAfterUpdates);
}

struct Waiter : Component {
    std::vector<std::string>* log = nullptr;
    // The handle is taken by value, so the coroutine keeps its own copy while it is suspended.
    Routine WaitComplete(Tween t) {
        co_await WaitForCompletion(t);
        log->push_back("complete seen @" + std::to_string(Time::FrameCount()));
    }
    Routine WaitKill(Tween t) {
        co_await WaitForKill(t);
        log->push_back("kill seen @" + std::to_string(Time::FrameCount()));
    }
};

TEST_F(TweenTest, RoutinesWaitForCompletionAndKill) {
    Waiter* w = SceneObject::Create("w")->AddComponent<Waiter>();
    // Must be set before the routines start, because they write through this pointer.
    w->log = &journal;
    Tween a = Float(1, 0.3f);  // completes in frame 4
    Tween b = Float(1, 5.0f).SetId("b");
    w->StartRoutine(w->WaitComplete(a));
    w->StartRoutine(w->WaitKill(b));
    Step(4);
    EXPECT_TRUE(journal.empty()) << "tweens advance after routines";
    Step();
    b.Kill();
    Step();
    // The first tween completes in frame 4, after that frame's routines have run, so its waiter
    // resumes in frame 5. The second is killed between frames 5 and 6 and is seen in frame 6.
    EXPECT_THAT(journal, ElementsAre("complete seen @5", "kill seen @6"));
    // Already over: no wait at all.
    w->StartRoutine(w->WaitComplete(a));
    // The entry is there without another step: the routine ran to its end inside StartRoutine.
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TweenTest, DelayedCallInRealTime) {
    int calls = 0;
    // Scaled time stands still, so the second call below must not come due; the added 100 would
    // give it away. The first counts real time and fires at 0.3 s.
    Time::SetTimeScale(0.0f);
    tweens.DelayedCall(0.3f, [&] { ++calls; }, true);
    tweens.DelayedCall(0.3f, [&] { calls += 100; });
    Step(4);
    // The scale is set through a static function, so it is put back before the test ends.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CallbackHoldingItsOwnHandleDoesNotLeak) {
    auto alive = std::make_shared<int>(0);
    std::weak_ptr<int> watch = alive;
    {
        Tween t = Float(1, 0.1f);
        // Makes a cycle, since the tween owns a callback that owns a handle to the tween. The
        // finished tween has to let go of its callbacks to break it.
        t.OnComplete([t, alive] { (void)t; });
        // Leaves the callback's copy as the sole owner, so the weak pointer expires when the
        // callback is destroyed.
        alive.reset();
    }
    Step(3);
    EXPECT_TRUE(watch.expired());
}

}  // namespace

namespace {

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndOnlyItsTweenStops) {
    TestSupport::LogCapture log;
    SceneObject* o = SceneObject::Create("Thrower");
    // Throws at the first update. Four frames follow but one entry is logged, because the tween is
    // killed at once; the target supplies the name in the log.
    Float(1, 1.0f).SetTarget(o).OnUpdate([] { throw std::runtime_error("boom"); });
    float other = 0;
    Tween fine = tweens.To<float>([&] { return other; }, [&](float v) { other = v; }, 1, 0.2f);
    Step(4);
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_FALSE(fine.IsActive());
    // Asserted, because the lines below index the first entry.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Tween: a callback threw and the tween was killed: boom");
    EXPECT_EQ(log.Entries()[0].contextName, "Thrower");
}

}  // namespace

namespace {

TEST_F(TweenTest, PausedTweenOfADeadTargetLeavesTheList) {
    SceneObject* o = SceneObject::Create("o");
    Tween t = Float(1, 1.0f).SetTarget(o);
    // A paused tween does not advance, so its dead target has to be noticed apart from the normal
    // stepping.
    t.Pause();
    Step();
    DestroyNow(o);
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, NullTargetMeansNoTarget) {
    // A null reference must not be taken for a destroyed target, which would end the tween before
    // it moved.
    Tween t = tweens.To<float>(Ref<Object>(), [this] { return value; }, [this](float v) { value = v; }, 1, 0.2f);
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace

namespace {

// Two children on one value: rewinding must leave the first child's start value, not the second's.
TEST_F(TweenTest, SequenceLoopAndRestartRewindToTheFirstStart) {
    std::vector<float> seen;
    Sequence s = tweens.CreateSequence().Append(Float(1, 0.2f)).Append(Float(3, 0.2f)).SetLoops(-1);
    s.OnStepComplete([&] { seen.push_back(value); });
    Step(5);  // 0.4 s: the first loop ends, the second begins at its start
    // The value is already rewound when the step is reported. Undoing the children from last to
    // first gives 1 and then 0; the other order would end at 1.
    EXPECT_THAT(seen, ElementsAre(0.0f));
    Step(2);
    EXPECT_FLOAT_EQ(value, 1.0f);
    s.Restart();
    EXPECT_FLOAT_EQ(value, 0.0f);
    // A zero-length step and 0.2 s, which is the end of the first child again.
    Step(3);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

}  // namespace
