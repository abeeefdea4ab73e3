/*
 * Checks how the camera's framing passes from a default view to the ghosts and back by fading
 * weights in a target group. The fixture's framing component writes targets and weights into the
 * group, and the tests read them from there after a known number of steps. Each step moves a
 * weight by 2.5 x 0.1 = 0.25, and a target that has faded to 0 leaves the group one step later.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Cameras/CameraTargetGroup.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Decoration/DecorationTargetGroup.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// Steps of 0.1 s and a speed of 2.5 weight units a second: a fade takes four steps.
class DecorationTargetGroupTest : public TestSupport::RuntimeFixture {
protected:
    // The object stays inactive until the group, the default view, its radius and the speed are
    // all set, so the component first becomes active with its fields filled in.
    DecorationTargetGroupTest() {
        auto* o = Engine::SceneObject::Create("Group");
        o->SetActive(false);
        group = o->AddComponent<Engine::CameraTargetGroup>();
        defaultView = Engine::SceneObject::Create("Default")->GetTransform();
        framing = o->AddComponent<DecorationTargetGroup>();
        framing->CameraTargetGroup = group;
        framing->DefaultTransform = defaultView;
        framing->DefaultTransformRadius = 6.0f;
        framing->TransitionSpeed = 2.5f;
        o->SetActive(true);
        ghostA = Engine::SceneObject::Create("GhostA")->GetTransform();
        ghostB = Engine::SceneObject::Create("GhostB")->GetTransform();
    }
    // The weight of t in the group, or -1 when it is no member.
    float Weight(const Engine::Transform* t) const {
        // A weight of 0 and a missing target are different results: a view that has just faded out
        // is still listed for one more step.
        const int i = group->FindMember(t);
        return i < 0 ? -1.0f : group->Targets[static_cast<std::size_t>(i)].weight;
    }

    Engine::CameraTargetGroup* group = nullptr;
    DecorationTargetGroup* framing = nullptr;
    Engine::Transform* defaultView = nullptr;
    Engine::Transform* ghostA = nullptr;
    Engine::Transform* ghostB = nullptr;
};

TEST_F(DecorationTargetGroupTest, GhostsFadeInAsTheDefaultViewFadesOutAndTheDefaultReturnsWhenTheLastGoes) {
    EXPECT_EQ(Weight(defaultView), 1.0f) << "the default view is framed from the start";
    framing->AddTransform(ghostA, 0.5f);
    framing->AddTransform(ghostB, 0.7f);
    EXPECT_EQ(framing->ActiveTargetsCount(), 2);
    EXPECT_EQ(group->Targets[static_cast<std::size_t>(group->FindMember(ghostB))].radius, 0.7f);
    // Steps add up from row to row, so the rows stand for 0, 2, 4 and 5 steps in all. Two steps
    // give 0.5, four give 1 and 0, and the fifth takes the default view out of the group.
    struct Expect {
        int steps;
        float ghost, def;
    } timeline[] = {{0, 0.0f, 1.0f}, {2, 0.5f, 0.5f}, {2, 1.0f, 0.0f}, {1, 1.0f, -1.0f}};
    for (const Expect& e : timeline) {
        Step(e.steps);
        EXPECT_NEAR(Weight(ghostA), e.ghost, 1e-4f);
        EXPECT_NEAR(Weight(ghostB), e.ghost, 1e-4f);
        EXPECT_NEAR(Weight(defaultView), e.def, 1e-4f) << "after " << e.steps;
    }
    framing->RemoveTransform(ghostA);
    EXPECT_EQ(framing->ActiveTargetsCount(), 1);
    EXPECT_EQ(Weight(defaultView), -1.0f) << "one ghost still shows";
    framing->RemoveTransform(ghostB);
    EXPECT_EQ(framing->ActiveTargetsCount(), 0);
    // A fade takes its first step when it starts, by the last frame's time.
    EXPECT_NEAR(Weight(ghostB), 0.75f, 1e-4f);
    // The default view came back at 0 and took one quarter step at once, just as the ghost went
    // from 1 to 0.75.
    EXPECT_NEAR(Weight(defaultView), 0.25f, 1e-4f);
    Step(1);
    EXPECT_NEAR(Weight(ghostB), 0.5f, 1e-4f);
    EXPECT_NEAR(Weight(defaultView), 0.5f, 1e-4f);
    // These are steps three to five of the fade, counting the one taken on removal: the ghosts go
    // 0.25, 0, then out of the group, while the default view climbs from 0.5 to 1 and stays there.
    Step(3);
    EXPECT_EQ(Weight(ghostA), -1.0f) << "faded out and left the group";
    EXPECT_EQ(Weight(ghostB), -1.0f);
    EXPECT_NEAR(Weight(defaultView), 1.0f, 1e-4f);
    // Removing what is no member changes nothing.
    framing->RemoveTransform(ghostA);
    // A second removal must not push the count below zero.
    EXPECT_EQ(framing->ActiveTargetsCount(), 0);
    EXPECT_EQ(group->Targets.size(), 1u);
}

TEST_F(DecorationTargetGroupTest, AGhostShownAgainWhileFadingOutFadesBackInFromWhereItWas) {
    framing->AddTransform(ghostA, 0.5f);
    Step(5);
    framing->RemoveTransform(ghostA);
    // Removal takes the ghost from 1 to 0.75 and this step to 0.5. Adding it again moves it up a
    // quarter at once, to 0.75, while the default view turns back from 0.5 to 0.25.
    Step(1);
    EXPECT_NEAR(Weight(ghostA), 0.5f, 1e-4f);
    framing->AddTransform(ghostA, 0.5f);
    EXPECT_NEAR(Weight(ghostA), 0.75f, 1e-4f) << "back in from where it was, not from 0";
    EXPECT_NEAR(Weight(defaultView), 0.25f, 1e-4f) << "the default view, back for a moment, fades out again";
    // One step completes the ghost and brings the default view to 0, the next removes it; the rest
    // show that the result holds.
    Step(5);
    EXPECT_NEAR(Weight(ghostA), 1.0f, 1e-4f);
    EXPECT_EQ(Weight(defaultView), -1.0f);
    EXPECT_EQ(framing->ActiveTargetsCount(), 1);
}

}  // namespace
