/*
 * Plays animation sequences in fixed 0.1 s frames and checks where the moved object stands or how
 * far it has turned. A Mover gathers the parts while its object is inactive, and Play sets the
 * flags and activates the object, which starts the sequence. Parts therefore have to be added
 * before Play. The tests then step a set number of frames, mostly a little more than the durations
 * add up to, because the first frame only starts a part and each part ends on a frame boundary.
 */
#include "Kerno/SimpleAnimations/AnimationSequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Kerno/SimpleAnimations/AnimationAddMovement.h"
#include "Kerno/SimpleAnimations/AnimationAddRotation.h"
#include "Kerno/SimpleAnimations/AnimationMove.h"
#include "Kerno/SimpleAnimations/AnimationRotate.h"
#include "Kerno/SimpleAnimations/AnimationWait.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace Ombrix::Kerno::SimpleAnimations;

// An object with a sequence, built before its object first activates.
struct Mover {
    Engine::SceneObject* object = nullptr;
    AnimationSequence* sequence = nullptr;

    explicit Mover(const std::string& name) {
        object = Engine::SceneObject::Create(name);
        object->SetActive(false);
        sequence = object->AddComponent<AnimationSequence>();
    }
    // Makes a part, fills in defaults and then runs `set`, so a test can override them, even
    // clearing Target. Linear ease makes half the time equal half the distance. The sequence owns
    // the part; the returned pointer only refers to it.
    template <class T>
    T* Add(const std::function<void(T&)>& set) {
        auto part = std::make_unique<T>();
        // Compiled out for part types that do not derive from AnimationPartBase, which therefore
        // need no Target or Ease.
        if constexpr (std::is_base_of_v<AnimationPartBase, T>) {
            part->Target = object->GetTransform();
            part->Ease = Engine::Ease::Linear;
        }
        set(*part);
        // Taken before the move below, which leaves `part` null.
        T* raw = part.get();
        sequence->AnimationParts.push_back(std::move(part));
        return raw;
    }
    // Both flags are set before the activation, since that is what starts the sequence.
    void Play(bool loop = false) {
        sequence->PlayOnStart = true;
        sequence->Loop = loop;
        object->SetActive(true);
    }
    glm::vec3 Position() const { return object->GetTransform()->GetLocalPosition(); }
    // The size of the turn without its direction, so -5 degrees reads as 5.
    float TurnDegrees() const { return glm::degrees(glm::angle(object->GetTransform()->GetLocalRotation())); }
};

// Frames of 0.1 s.
class SimpleAnimations : public TestSupport::RuntimeFixture {
protected:
    TestSupport::LogCapture log;
};

struct SequenceCase {
    const char* name;
    std::function<void(Mover&)> build;
    // A move of 1 s needs ten frames after the one that starts it, hence 11 in the first case.
    int frames;
    glm::vec3 position;
};

TEST_F(SimpleAnimations, SequencesEndWhereTheirPartsSay) {
    const SequenceCase cases[] = {
        {"move ends at its end point", [](Mover& t) { t.Add<AnimationMove>([](auto& m) { m.EndPoint = {3, 0, 0}; m.Duration = 1; }); }, 11, {3, 0, 0}},
        {"custom start then move", [](Mover& t) {
             t.Add<AnimationMove>([](auto& m) { m.CustomStartPoint = true; m.StartPoint = {0, 5, 0}; m.EndPoint = {0, 6, 0}; m.Duration = 0.5f; });
         }, 6, {0, 6, 0}},
        {"reverse comes back in twice the time", [](Mover& t) {
             // One second out to x = 2 and one second back make 20 frames; two more let both
             // halves finish.
             t.Add<AnimationMove>([](auto& m) { m.EndPoint = {2, 0, 0}; m.Duration = 1; m.PlayReverse = true; });
         }, 22, {0, 0, 0}},
        {"added movement twice goes twice as far", [](Mover& t) {
             // The second part has to read its start when its turn comes, at z = 1.5, to end at 3.
             // Had both read it at the beginning, z would end at 1.5.
             for (int i = 0; i < 2; ++i) t.Add<AnimationAddMovement>([](auto& m) { m.Movement = {0, 0, 1.5f}; m.Duration = 0.3f; });
         }, 10, {0, 0, 3}},
        {"wait holds the next part back", [](Mover& t) {
             // Ten frames only cover the wait, so the object must not have left the origin yet.
             t.Add<AnimationWait>([](auto& w) { w.Duration = 1; });
             t.Add<AnimationMove>([](auto& m) { m.EndPoint = {1, 0, 0}; m.Duration = 1; });
         }, 10, {0, 0, 0}},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mover m(c.name);
        c.build(m);
        m.Play();
        Step(c.frames);
        const glm::vec3 p = m.Position();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 1e-4f);
    }
}

TEST_F(SimpleAnimations, ALoopMovesOutAndBackWaitsAndRepeats) {
    Mover m("Loop");
    m.Add<AnimationMove>([](auto& p) { p.EndPoint = {4, 0, 0}; p.Duration = 1; p.PlayReverse = true; });
    m.Add<AnimationWait>([](auto& w) { w.Duration = 0.5f; });
    m.Play(true);
    Step(11);
    EXPECT_NEAR(m.Position().x, 4.0f, 1e-4f);
    // 23 frames in all: the move out and back takes about 2 s, and the 0.5 s wait is then still
    // running.
    Step(12);  // back, then waiting
    EXPECT_NEAR(m.Position().x, 0.0f, 1e-4f);
    Step(18);  // the second pass is out again (each part ends on a frame boundary)
    EXPECT_GT(m.Position().x, 3.0f);
}

// Each pass of a looped added movement starts where the last one ended, moving on by the same
// step: the part's tween is reused from pass to pass, so its start must be read anew each time.
TEST_F(SimpleAnimations, ALoopedAddedMovementMovesOnByItsStepEachPass) {
    Mover m("Drift");
    m.Add<AnimationAddMovement>([](auto& p) { p.Movement = {1, 0, 0}; p.Duration = 0.5f; });
    m.Play(true);
    float last = 0.0f;
    int wholeSteps = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Step(1);
        const float x = m.Position().x;
        // If a pass began from the first start again, x would drop back by a whole step or more
        // here.
        EXPECT_GE(x, last - 1e-5f) << "frame " << frame;
        // Counts a frame that lands on a whole number, but only if x moved since the frame before,
        // so an object resting at 2.0 for two frames counts once.
        if (std::abs(x - std::round(x)) < 1e-4f && x > last + 1e-4f) ++wholeSteps;
        last = x;
    }
    // 4 s of 0.5 s passes: seven or eight whole steps, each landing on a whole number.
    EXPECT_GE(wholeSteps, 6);
    EXPECT_GT(last, 6.0f);
    EXPECT_LT(last, 9.0f);
}

TEST_F(SimpleAnimations, RotationsTurnTheShortWayOrTheWholeWay) {
    Mover shortest("Shortest");
    // 350 degrees about y is the same orientation as -10, and this part takes the shorter of the
    // two ways. The added rotation below keeps its angle and goes through 180.
    shortest.Add<AnimationRotate>([](auto& r) { r.EndRotation = {0, 350, 0}; r.Duration = 1; });
    Mover whole("Whole");
    whole.Add<AnimationAddRotation>([](auto& r) { r.Rotation = {0, 350, 0}; r.Duration = 1; });
    shortest.Play();
    whole.Play();
    // The first frame starts the parts and the other five make 0.5 s, exactly half of the turn.
    Step(6);
    EXPECT_NEAR(shortest.TurnDegrees(), 5.0f, 0.5f);  // half of -10 degrees
    EXPECT_NEAR(whole.TurnDegrees(), 175.0f, 0.5f);   // half of 350
    Step(6);
    EXPECT_NEAR(shortest.TurnDegrees(), 10.0f, 0.5f);
    EXPECT_NEAR(whole.TurnDegrees(), 10.0f, 0.5f);  // 350 degrees round, 10 short of the start
}

TEST_F(SimpleAnimations, LoopsThatTakeNoTimeDoNotSpin) {
    Mover empty("Empty");
    empty.Play(true);
    Mover instant("Instant");
    instant.Add<AnimationWait>([](auto& w) { w.Duration = 0; });
    // Clears the target that Add has just set, so that the part is skipped and takes no time
    // either.
    instant.Add<AnimationMove>([](auto& m) { m.Target = nullptr; });
    instant.Play(true);
    // Read before any Step, so the missing target is reported as the sequence starts, and once
    // only.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"AnimationSequence: AnimationMove field 'Target' is not set; the part is skipped"});
    Step(5);  // each frame step returns: the empty loop ended, the instant one waits a frame per pass
    // A pass that takes no time must still give up the frame; a loop that spun inside one would
    // keep Step from returning.
    EXPECT_EQ(runtime->GetTime().frameCount, 5u);
}

}  // namespace
