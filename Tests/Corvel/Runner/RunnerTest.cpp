/*
 * Plays short runs along a track and checks movement, drag input, hazards, the finish line,
 * fading, animated obstacles and the building of the track. The fixture assembles a runner whose
 * movement listens to its controller, places trigger objects below an objects controller, and
 * counts the hazard and finish events the runner controller raises. Tests step the runtime by
 * hand, so positions follow from the number of frames. Objects placed later must be collected
 * again, by Recollect or by the set-up phase, before the objects controller can act on them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Corvel/Runner/AnimatedInteractableObject.h"
#include "Corvel/Runner/ConstantForwardMovement.h"
#include "Corvel/Runner/Fader.h"
#include "Corvel/Runner/FinishLine.h"
#include "Corvel/Runner/Hazard.h"
#include "Corvel/Runner/InteractableObject.h"
#include "Corvel/Runner/InteractableObjectsController.h"
#include "Corvel/Runner/MouseDeltaInput.h"
#include "Corvel/Runner/PathController.h"
#include "Corvel/Runner/RunnerController.h"
#include "Corvel/Runner/SetupRunnerPhase.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/SphereCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/SimpleAnimations/AnimationMove.h"
#include "Kerno/SimpleAnimations/AnimationSequence.h"
#include "Tests/Corvel/CorvelTestContent.h"

using namespace Ombrix::Corvel::Runner;

namespace {

// The layers keep the roles apart: movement looks for ground on the track layer, and placed
// objects tell the runner from a fader by the other two.
constexpr int kRunnerLayer = 8, kTrackLayer = 9, kFaderLayer = 10;

// A runner on layer 8 moving 1 unit per frame along a 100-unit track on layer 9, with objects
// placed along it as triggers.
class RunnerScene : public CorvelTests::RunFixture {
protected:
    RunnerScene() {
        runnerObject = Engine::SceneObject::Create("Runner");
        runnerObject->SetLayer(kRunnerLayer);
        runner = runnerObject->AddComponent<RunnerController>();
        runnerObject->AddComponent<Engine::SphereCollider>()->radius = 0.5f;
        input = runnerObject->AddComponent<MouseDeltaInput>();
        movement = runnerObject->AddComponent<ConstantForwardMovement>();
        movement->RunnerController = runner;
        movement->MouseDeltaInput = input;
        movement->PathMask = Engine::LayerMask::Of({kTrackLayer});
        // Limits the sideways target to 1.5 on either side, half of this width.
        movement->PathWidth = 3.0f;
        // At 10 units a second, one unit per frame means frames of 0.1 seconds, which the step
        // counts in the tests rely on.
        movement->ForwardMovementSpeed = 10.0f;
        movement->HorizontalMovementSpeed = 4.0f;
        movement->PlayerRadius = 0.5f;
        // Listeners are added when enabled: enable again now that the controller is set.
        movement->SetEnabled(false);
        movement->SetEnabled(true);
        // Counting the events, rather than setting flags, lets the tests tell one report from
        // repeated ones.
        runner->OnHazardHit.AddListener([this](Hazard&) { ++hazardHits; });
        runner->OnFinishRun.AddListener([this] { ++finishes; });
        objects = Engine::SceneObject::Create("Track objects")->AddComponent<InteractableObjectsController>();
    }

    // The box is 1 high and centred at -0.5, so its top lies at y = 0, and it reaches from z = 0
    // to z = 100.
    void AddTrack() {
        Engine::SceneObject* track = Engine::SceneObject::Create("Track");
        track->SetLayer(kTrackLayer);
        auto* box = track->AddComponent<Engine::BoxCollider>();
        box->center = {0.0f, -0.5f, 50.0f};
        box->size = {4.0f, 1.0f, 100.0f};
    }
    template <class TReaction>
    InteractableObject* Place(const std::string& name, float z, bool enableOnStart) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, objects->GetSceneObject());
        o->GetTransform()->SetPosition({0.0f, 0.0f, z});
        auto* box = o->AddComponent<Engine::BoxCollider>();
        // The trigger is as wide as the track, so no sideways position avoids it. Its depth of 0.5
        // plus the runner's diameter of 1 gives 1.5 units of contact, more than one frame's
        // travel, so a step cannot jump over it.
        box->size = {4.0f, 2.0f, 0.5f};
        box->SetTrigger(true);
        auto* interactable = o->AddComponent<InteractableObject>();
        interactable->EnableOnStart = enableOnStart;
        interactable->Player = Engine::LayerMask::Of({kRunnerLayer});
        interactable->Fader = Engine::LayerMask::Of({kFaderLayer});
        o->AddComponent<TReaction>();
        return interactable;
    }
    void Recollect() {
        // The controller collects its objects when created: make it anew after placing them.
        Engine::SceneObject* holder = objects->GetSceneObject();
        // The old controller is destroyed at once so that it does not exist beside its
        // replacement. Pointers to it taken earlier become invalid, which is why the member is
        // assigned again.
        Engine::DestroyNow(objects);
        objects = holder->AddComponent<InteractableObjectsController>();
    }
    float Z() const { return runnerObject->GetTransform()->GetPosition().z; }

    Engine::SceneObject* runnerObject = nullptr;
    RunnerController* runner = nullptr;
    MouseDeltaInput* input = nullptr;
    ConstantForwardMovement* movement = nullptr;
    InteractableObjectsController* objects = nullptr;
    int hazardHits = 0;
    int finishes = 0;
};

TEST(MouseDeltaInput, DeltaIsTheShareOfTheScreenMovedThisFrame) {
    Engine::Runtime runtime;
    auto* input = Engine::SceneObject::Create("Input")->AddComponent<MouseDeltaInput>();
    const glm::vec2 screen{1000.0f, 2000.0f};
    // The three flags stand for pressed, held and released in this frame. The press only sets the
    // position from which movement is measured.
    input->Track(true, true, false, {100, 100}, screen);
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.0f)) << "the press frame";
    input->Track(false, true, false, {600, 500}, screen);
    // Each axis is divided by its own screen size: 500 / 1000 = 0.5 and 400 / 2000 = 0.2.
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.5f, 0.2f));
    input->Track(false, false, false, {600, 500}, screen);
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.5f, 0.2f)) << "kept until the release frame";
    input->Track(false, false, true, {600, 500}, screen);
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.0f));
    // A screen without size (minimised) gives no movement rather than a division by zero.
    input->Track(true, true, false, {100, 100}, screen);
    input->Track(false, true, false, {300, 100}, {0.0f, 0.0f});
    EXPECT_EQ(input->GetDelta(), glm::vec2(0.0f));
}

// One drag from a given starting target. The expected value is read for running cases only;
// otherwise the target must stay at startTarget.
struct DragCase {
    bool running;
    float startTarget;
    float drag;  // normalised
    float expected;
};

TEST_F(RunnerScene, DragMovesTheTargetWithinTheTrack) {
    for (const DragCase& c : {DragCase{true, 0.0f, 0.5f, 1.5f},  // 4 x 0.5 = 2, clamped to 1.5
                              DragCase{true, 0.0f, -0.25f, -1.0f}, DragCase{true, -1.0f, -1.0f, -1.5f}, DragCase{true, 1.0f, -0.1f, 0.6f},
                              DragCase{false, 0.0f, 0.5f, 0.0f}}) {
        // Reset puts the target back to zero, so one case does not carry over into the next. The
        // run must start before the target is placed, because drags are ignored while not running.
        movement->ResetMovement();
        movement->StartRun();
        // Dividing by the speed of 4 turns the wanted target into the drag that produces it: -1
        // needs a drag of -0.25.
        movement->MoveHorizontal(c.startTarget / movement->HorizontalMovementSpeed);
        // The run ends after the target is placed, so the test shows that a later drag is ignored
        // and the old target kept.
        if (!c.running) movement->FinishRun();
        movement->MoveHorizontal(c.drag);
        // From -1, a full drag to the left gives -1 - 4 = -5, clamped to -1.5; from 1, a drag of
        // -0.1 gives 1 - 0.4 = 0.6.
        EXPECT_FLOAT_EQ(movement->GetTargetHorizontal(), c.running ? c.expected : c.startTarget) << c.drag;
    }
}

TEST_F(RunnerScene, RunsOnTheTrackAndStandsStillWithoutIt) {
    runner->StartRun();
    Step(5);
    EXPECT_FLOAT_EQ(Z(), 0.0f) << "no track under the runner";
    AddTrack();
    // Starting 3 units above the track shows that the runner is set down on the surface. The run
    // begun above is still going, so five frames carry it to z = 5.
    runnerObject->GetTransform()->SetPosition({0.0f, 3.0f, 0.0f});
    Step(5);
    EXPECT_NEAR(Z(), 5.0f, 1e-4f);
    EXPECT_NEAR(runnerObject->GetTransform()->GetPosition().y, 0.0f, 1e-4f) << "rides on the surface";
    runner->FinishRun();
    Step(3);
    EXPECT_NEAR(Z(), 5.0f, 1e-4f);
    // Resetting returns the runner to the origin and leaves it stopped, so a new run needs its own
    // StartRun.
    runner->ResetController();
    EXPECT_EQ(runnerObject->GetTransform()->GetPosition(), glm::vec3(0.0f));
    EXPECT_FALSE(movement->IsRunning());
}

TEST_F(RunnerScene, HazardReportsOneTouchOnlyOnceEnabled) {
    AddTrack();
    InteractableObject* late = Place<Hazard>("Late hazard", 3.0f, false);
    InteractableObject* hazard = Place<Hazard>("Hazard", 6.0f, true);
    Recollect();
    // Enables the objects marked for it and leaves the others out, so the late hazard stays
    // passive.
    objects->EnableInteractableObjectsOnStart();
    EXPECT_FALSE(late->IsEnabled());
    EXPECT_TRUE(hazard->IsEnabled());
    runner->StartRun();
    // Ten frames reach z = 10, past both hazards at 3 and 6.
    Step(10);
    EXPECT_EQ(hazardHits, 1) << "the disabled hazard ignores the runner";
    EXPECT_TRUE(hazard->HasHitPlayer());
    EXPECT_FALSE(late->HasHitPlayer());
    // Back over the same hazard: nothing more.
    runnerObject->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    // The run is still on, so the runner crosses z = 6 again. The hazard has already recorded its
    // hit and does not report another.
    Step(10);
    EXPECT_EQ(hazardHits, 1);
    EXPECT_EQ(finishes, 0) << "a hazard alone does not end the run";
}

TEST_F(RunnerScene, FaderFadesAHazardThatDoesNotTakePartYet) {
    // The hazard is never enabled here, so the fading cannot depend on its taking part in the run.
    InteractableObject* hazard = Place<Hazard>("Hazard", 0.0f, false);
    auto* renderer = hazard->GetSceneObject()->AddComponent<Engine::MeshRenderer>();
    auto material = std::make_shared<Engine::Material>();
    material->SetColor("_BaseColor", Engine::Color(1, 0, 0, 1));
    renderer->SetSharedMaterial(material.get());
    Engine::SceneObject* faderObject = Engine::SceneObject::Create("Fader");
    faderObject->SetLayer(kFaderLayer);
    // Five units away the fader touches nothing, so the first step passes before any contact;
    // moving it to the origin brings the contact in the second step.
    faderObject->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    faderObject->AddComponent<Engine::SphereCollider>();
    faderObject->AddComponent<Fader>()->FadeTime = 0.5f;
    Step();
    faderObject->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    Step();
    EXPECT_TRUE(hazard->HasHitFader());
    EXPECT_FALSE(hazard->GetSceneObject()->GetComponent<Engine::BoxCollider>()->IsEnabled()) << "colliders off at once";
    Engine::Material* own = renderer->GetMaterial();
    // The material must be switched to transparent drawing, or the falling alpha would not show.
    EXPECT_EQ(own->GetRenderQueue(), 3000);
    EXPECT_EQ(own->GetTag("RenderType"), "Transparent");
    // A fade of 0.5 seconds needs five frames, so eight leave some margin. Afterwards the alpha is
    // zero and the red is unchanged, which shows that the colour itself is kept.
    Step(8);
    EXPECT_FLOAT_EQ(own->GetColor("_BaseColor").a, 0.0f);
    EXPECT_FLOAT_EQ(own->GetColor("_BaseColor").r, 1.0f);
}

TEST_F(RunnerScene, FinishLineFiresWithoutEnableOnStartAndAgainAfterASetUp) {
    AddTrack();
    InteractableObject* finish = Place<FinishLine>("Finish", 8.0f, false);
    Recollect();
    auto* setup = Engine::SceneObject::Create("RunnerSetup")->AddComponent<SetupRunnerPhase>();
    Ombrix::Kerno::BB::Blackboard bb;
    bb.Add(runner);
    // Added after Recollect, which replaces the objects controller; a pointer added before it
    // would refer to a destroyed component.
    bb.Add(objects);
    setup->SetBB(&bb);
    Step();  // the finish line enables itself when the scene starts
    EXPECT_TRUE(finish->IsEnabled());

    for (int play = 1; play <= 2; ++play) {
        setup->OnAction();
        // The set-up moves the runner back at once, before any step. Otherwise the second play
        // would start beyond the finish line.
        EXPECT_EQ(Z(), 0.0f);
        runner->StartRun();
        // The finish line is at z = 8, so twelve frames are enough to reach it, and the count
        // grows by exactly one per play.
        Step(12);
        EXPECT_EQ(finishes, play) << "play " << play;
        EXPECT_FALSE(movement->IsRunning());
    }
}

// A track built below the controller after it was created (its finish line on the last tile)
// is collected at the set-up's reset, so the finish fires in every play.
TEST_F(RunnerScene, AFinishLineBuiltAfterTheControllerIsResetForEveryPlay) {
    AddTrack();
    InteractableObject* finish = Place<FinishLine>("Finish", 8.0f, false);
    EXPECT_TRUE(objects->GetInteractableObjects().empty()) << "placed after the controller collected";
    auto* setup = Engine::SceneObject::Create("RunnerSetup")->AddComponent<SetupRunnerPhase>();
    Ombrix::Kerno::BB::Blackboard bb;
    bb.Add(runner);
    bb.Add(objects);
    setup->SetBB(&bb);
    // This step lets the finish line enable itself before the first set-up.
    Step();
    for (int play = 1; play <= 2; ++play) {
        setup->OnAction();
        // The size is 1 in the second play too, so collecting again does not list the same object
        // twice.
        ASSERT_EQ(objects->GetInteractableObjects().size(), 1u);
        EXPECT_EQ(objects->GetInteractableObjects()[0].Get(), finish);
        runner->StartRun();
        Step(12);
        EXPECT_EQ(finishes, play) << "play " << play;
    }
}

TEST_F(RunnerScene, AnimatedObstacleStartsMovingWhenEnabled) {
    Engine::SceneObject* o = Engine::SceneObject::Create("Swinging", objects->GetSceneObject());
    // Kept inactive until the sequence has its part, so that no component starts on a half-built
    // object.
    o->SetActive(false);
    auto* interactable = o->AddComponent<InteractableObject>();
    auto* sequence = o->AddComponent<Ombrix::Kerno::SimpleAnimations::AnimationSequence>();
    auto move = std::make_unique<Ombrix::Kerno::SimpleAnimations::AnimationMove>();
    move->Target = o->GetTransform();
    move->EndPoint = {2.0f, 0.0f, 0.0f};
    move->Duration = 0.5f;
    sequence->AnimationParts.push_back(std::move(move));
    o->AddComponent<AnimatedInteractableObject>();
    o->SetActive(true);
    Step(10);
    EXPECT_EQ(o->GetTransform()->GetLocalPosition(), glm::vec3(0.0f)) << "still until enabled";
    interactable->Enable();
    // The move lasts 0.5 seconds, five frames, so ten steps see it finished at its end point.
    Step(10);
    EXPECT_NEAR(o->GetTransform()->GetLocalPosition().x, 2.0f, 1e-4f);
}

// One track to build. The tile count includes the finish tile and is 0 where an error is expected.
struct PathCase {
    int length;
    float tileSize;
    bool finishTemplate;
    int tiles;
    std::string error;  // empty: none
};

TEST_F(RunnerScene, PathBuildsItsTilesOrOneErrorWhenItCouldNeverEnd) {
    content.Write("Resources/Templates/Tile.json", R"({"Class": "Template", "Root": {"Name": "Tile"}})");
    content.Write("Resources/Templates/Finish.json", R"({"Class": "Template", "Root": {"Name": "Finish"}})");
    // The templates were written after the fixture was set up, so the content is scanned again
    // before they are loaded.
    Rescan();
    auto& assets = runtime->GetService<Engine::AssetDatabase>();
    for (const PathCase& c : {PathCase{4, 2.0f, true, 4, ""}, PathCase{1, 2.0f, true, 1, ""},
                              PathCase{0, 2.0f, true, 0, "PathLength is 0; a track needs at least its finish tile"},
                              PathCase{3, 0.0f, true, 0, "PathTileSize is 0.000000; the tiles would not lead anywhere"},
                              PathCase{3, 2.0f, false, 0, "PathFinish has no template; the run could never end"}}) {
        // Each case counts its own errors, so those of the previous one are removed first.
        log.Clear();
        Engine::SceneObject* holder = Engine::SceneObject::Create("Path");
        holder->GetTransform()->SetPosition({1.0f, 2.0f, 0.0f});
        // The path builds its tiles on activation, so its fields are filled while the holder is
        // inactive. The children can then be counted without a step.
        holder->SetActive(false);
        auto* path = holder->AddComponent<PathController>();
        path->PathTile = assets.Load<Engine::Template>("Templates/Tile");
        if (c.finishTemplate) path->PathFinish = assets.Load<Engine::Template>("Templates/Finish");
        path->PathLength = c.length;
        path->PathTileSize = c.tileSize;
        holder->SetActive(true);
        ASSERT_EQ(holder->GetChildCount(), static_cast<std::size_t>(c.tiles)) << c.length;
        for (int i = 0; i < c.tiles; ++i) {
            const Engine::SceneObject* tile = holder->GetChild(static_cast<std::size_t>(i));
            // The finish takes the last place, so a path of length 1 consists of the finish tile
            // alone.
            EXPECT_EQ(tile->GetName(), i == c.tiles - 1 ? "Finish" : "Tile");
            // Tiles start at the holder's position and advance along z: with a size of 2, the
            // fourth lies at z = 6.
            EXPECT_EQ(tile->GetTransform()->GetPosition(), glm::vec3(1.0f, 2.0f, c.tileSize * static_cast<float>(i)));
        }
        const auto errors = log.Messages(Engine::LogLevel::Error);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("Path.PathController: " + c.error), std::string::npos) << errors[0];
        }
        holder->SetActive(false);
        // The children are counted after a step rather than straight after disabling, which leaves
        // room for removal at the end of the frame.
        Step();
        EXPECT_EQ(holder->GetChildCount(), 0u) << "cleared when disabled";
        Engine::DestroyNow(holder);
    }
}

}  // namespace
