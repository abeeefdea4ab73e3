/*
 * Drives the decorations controller and the touch tool on a small authored box decoration,
 * covering bounds, overlap, placing, dragging, erasing, destruction with the house and the placing
 * effect. Each test gives the controller a list of places, shows the decoration to get a ghost per
 * place, and then places either by calling the controller with a screen point or by queueing
 * pointer events for the tool. Screen points are found by projecting world points through the main
 * camera, so the camera has to exist before a test aims. Whether a ghost is active is worked out
 * when the decoration is shown, which is why some tests show it a second time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Engine/Render/Camera.h"
#include "Kerno/SafeArea/SafeAreaInput.h"
#include "Scripts/Decoration/DecorationTool.h"
#include "Scripts/Decoration/DecorationsController.h"
#include "Scripts/Decoration/DecorationsSettings.h"
#include "Scripts/SceneEffects/ParticleManager.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// A unit cube from -0.5 to 0.5.
const char* kCube = R"(v -0.5 -0.5 -0.5
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v -0.5 0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 0.5 0.5
v -0.5 0.5 0.5
f 1 2 3
f 1 3 4
f 5 7 6
f 5 8 7
)";

// A box decoration (ghost and placed looks, a mark on top) and a camera straight down on the
// decorations controller, with one category whose places are given per test.
class DecorationsControllerTest : public TestSupport::RuntimeFixture {
protected:
    DecorationsControllerTest() {
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write("Resources/Models/Box.obj", kCube);
        // The numbers in the component are the Ids of the children below: 2 is the ghost look, 3
        // the placed look and 4 the erase mark. The placed look starts inactive, so a new instance
        // appears as a ghost.
        content.Write("Resources/Decorations/Box.json", R"({"Class": "Template", "Root": {"Name": "Box", "Components": [
            {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 3, "EraseMark": 4}],
          "Children": [
            {"Name": "Ghost", "Id": 2, "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}, {"Class": "MeshRenderer"}]},
            {"Name": "Placed", "Id": 3, "Active": false, "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}, {"Class": "MeshRenderer"}]},
            {"Name": "Mark", "Id": 4, "Scale": [0.5, 0.5, 0.5]}]}})");
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        Ombrix::Kerno::SafeArea::SafeAreaInput::Setup();
        auto* cam = Engine::SceneObject::Create("Main Camera");
        cam->SetTag(Engine::Camera::kMainCameraTag);
        cam->AddComponent<Engine::Camera>();
        cam->GetTransform()->SetPosition({0.0f, 20.0f, 0.0f});
        cam->GetTransform()->SetRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
        auto* house = Engine::SceneObject::Create("House");
        controller = house->AddComponent<DecorationsController>();
        category = std::make_shared<Ombrix::Corvel::Inventory::DisplayableInventoryItem>();
        decoration = std::make_shared<Decoration>();
        // The same category object goes into the entries that Places builds, which ties this
        // decoration to those places.
        decoration->DecorationCategory = category;
        asset = std::make_shared<DecorationAssetObject>();
        asset->DecorationAsset = runtime->GetService<Engine::AssetDatabase>().Load<Engine::Template>("Decorations/Box");
        EXPECT_NE(asset->DecorationAsset, nullptr);
    }
    // Replaces the controller's places with one row along x. The height of 0.5 makes the unit cube
    // stand on the ground, reaching from 0 to 1.
    void Places(const std::vector<float>& xs) {
        DecorationCategoryPositions entry;
        entry.Category = category;
        for (float x : xs) {
            DecorationPosition p;
            p.Position = {x, 0.5f, 0.0f};
            entry.Positions.push_back(p);
        }
        controller->SetDecorationPositions({entry});
    }
    // Calling it again builds the ghosts anew against what has been placed in the meantime.
    void Show() { controller->ShowDecoration(decoration, asset); }
    // Projects a point at the height of the box centres. It assumes a house at the origin, since
    // it treats x as a world coordinate.
    glm::vec2 Over(float x) {
        const glm::vec3 s = Engine::Camera::GetMain()->WorldToScreenPoint({x, 0.5f, 0.0f});
        return {s.x, s.y};
    }
    Engine::Input& input() { return runtime->GetService<Engine::Input>(); }
    // One flag per ghost, in the order in which the places were given.
    std::vector<bool> ActiveGhosts() const {
        std::vector<bool> out;
        for (DecorationAsset* g : controller->GetPlaceholders()) out.push_back(g->GetSceneObject()->IsActiveSelf());
        return out;
    }

    TestSupport::LogCapture log;
    ContentTests::TempContent content;
    // Belongs to the scene and not to the fixture, so it dangles once the house is destroyed and
    // has to be set again.
    DecorationsController* controller = nullptr;
    std::shared_ptr<Ombrix::Corvel::Inventory::DisplayableInventoryItem> category;
    std::shared_ptr<Decoration> decoration;
    std::shared_ptr<DecorationAssetObject> asset;
};

// The authored box: each active filter's mesh box scaled by the filter's local scale (its
// place ignored), all enclosed; an inactive filter adds nothing. A template's dormant copy gives
// the same box as a live one; a ghost without filters gives an empty box at the origin.
TEST_F(DecorationsControllerTest, TheLocalBoxEnclosesTheActiveScaledMeshes) {
    // This mesh reaches from 0 to 1 in y and is not centred, so scaling it moves the middle of its
    // box as well as its size.
    content.Write("Resources/Models/Up.obj", "v -0.5 0 -0.5\nv 0.5 1 0.5\nv 0.5 0 -0.5\nf 1 2 3\n");
    content.Write("Resources/Decorations/Parts.json", R"({"Class": "Template", "Root": {"Name": "Parts", "Components": [
        {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 3, "EraseMark": 3}],
      "Children": [{"Name": "Mark", "Id": 3}, {"Name": "Ghost", "Id": 2, "Children": [
        {"Name": "Wide", "Position": [5, 0, 0], "Scale": [2, 1, 3], "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}]},
        {"Name": "Up", "Position": [0, 9, 0], "Scale": [1, 2, 1], "Components": [{"Class": "MeshFilter", "Mesh": "Models/Up"}]},
        {"Name": "Off", "Active": false, "Scale": [10, 10, 10], "Components": [{"Class": "MeshFilter", "Mesh": "Models/Box"}]}]}]}})");
    content.Write("Resources/Decorations/Empty.json", R"({"Class": "Template", "Root": {"Name": "Empty", "Components": [
        {"Class": "DecorationAsset", "PlaceholderObject": 2, "PlacedObject": 3, "EraseMark": 3}],
      "Children": [{"Name": "Mark", "Id": 3}, {"Name": "Ghost", "Id": 2}]}})");
    auto& assets = runtime->GetService<Engine::AssetDatabase>();
    const auto parts = assets.Load<Engine::Template>("Decorations/Parts");
    ASSERT_NE(parts, nullptr);
    // Taken from the template's own root, which was never instantiated, so the box must not depend
    // on the component having been started.
    const DecorationAsset* dormant = parts->GetRoot()->GetComponent<DecorationAsset>();
    ASSERT_NE(dormant, nullptr);
    Engine::SceneObject* copy = parts->Instantiate(nullptr, false);
    ASSERT_NE(copy, nullptr);
    // The cast gives both list elements the same const pointer type, without which the braced list
    // has no single type to deduce.
    for (const DecorationAsset* asset : {dormant, static_cast<const DecorationAsset*>(copy->GetComponent<DecorationAsset>())}) {
        ASSERT_NE(asset, nullptr);
        // Wide spans 1 either way in x, 0.5 in y and 1.5 in z; Up, doubled, spans 0 to 2 in y.
        // Together y runs from -0.5 to 2, giving a centre of 0.75 and an extent of 1.25. The
        // offsets of 5 and 9 and the tenfold inactive mesh would show at once if they were
        // counted.
        const Engine::Bounds box = asset->GetLocalBounds();
        EXPECT_NEAR(box.center.x, 0.0f, 1e-5f);
        EXPECT_NEAR(box.center.y, 0.75f, 1e-5f);
        EXPECT_NEAR(box.center.z, 0.0f, 1e-5f);
        EXPECT_NEAR(box.extents.x, 1.0f, 1e-5f);
        EXPECT_NEAR(box.extents.y, 1.25f, 1e-5f);
        EXPECT_NEAR(box.extents.z, 1.5f, 1e-5f);
    }
    Engine::DestroyNow(copy);
    const auto empty = assets.Load<Engine::Template>("Decorations/Empty");
    ASSERT_NE(empty, nullptr);
    const Engine::Bounds none = empty->GetRoot()->GetComponent<DecorationAsset>()->GetLocalBounds();
    EXPECT_EQ(none.center, glm::vec3(0.0f));
    EXPECT_EQ(none.extents, glm::vec3(0.0f));
}

TEST_F(DecorationsControllerTest, NeighboursMayOverlapByATenthOfTheirSize) {
    // The limit lies between 0.79 and 0.81. Unit boxes with a tenth taken off each side are 0.8
    // wide, and two of those just touch when their centres are 0.8 apart.
    struct Case {
        float offset;
        bool intersects;
    } cases[] = {{0.0f, true}, {0.5f, true}, {0.79f, true}, {0.81f, false}, {0.9f, false}, {1.0f, false}, {3.0f, false}};
    for (const Case& c : cases) {
        Places({0.0f, c.offset});
        Show();
        const std::vector<DecorationAsset*> ghosts = controller->GetPlaceholders();
        // Both ghosts exist even at offset 0: ghosts do not suppress each other, only placed
        // decorations do.
        ASSERT_EQ(ghosts.size(), 2u);
        EXPECT_EQ(ghosts[0]->Intersects(*ghosts[1]), c.intersects) << c.offset;
        // The test has to give the same answer from either side.
        EXPECT_EQ(ghosts[1]->Intersects(*ghosts[0]), c.intersects) << c.offset;
        // The radius is half the diagonal of the unit cube, the root of 3 x 0.25, about 0.866.
        EXPECT_NEAR(ghosts[1]->GetRadius(), std::sqrt(0.75f), 1e-4f);
    }
}

TEST_F(DecorationsControllerTest, AGhostUnderAnOlderDecorationIsBuiltOffButANewerOneLeavesItOn) {
    Places({0.0f, 0.5f, 3.0f});
    Show();
    EXPECT_EQ(ActiveGhosts(), (std::vector<bool>{true, true, true}));
    // At -0.2 the point lies over the box at 0, which spans -0.5 to 0.5, but not over the one at
    // 0.5, which starts at 0. So it is certain which ghost is used.
    ASSERT_TRUE(controller->PlaceDecoration(Over(-0.2f)));
    // The used ghost goes; its overlapping neighbour stays until the decoration is set again.
    EXPECT_EQ(ActiveGhosts(), (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(controller->PlaceDecoration(Over(-0.2f))) << "no active ghost there any more";
    // Now the ghost at 0.5 goes too, being closer than 0.8 to the placed box, while the one at 3
    // is clear of it.
    Show();
    EXPECT_EQ(ActiveGhosts(), (std::vector<bool>{false, false, true}));
    ASSERT_EQ(controller->GetPlacedDecorations().size(), 1u);
    DecorationAsset* placed = controller->GetPlacedDecorations()[0];
    EXPECT_TRUE(placed->PlacedObject->IsActiveSelf());
    EXPECT_FALSE(placed->PlaceholderObject->IsActiveSelf());
    EXPECT_EQ(placed->GetTransform()->GetLocalPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    // The box centre stands at 0.5 and half its height is 0.5, so its top is at 1.
    EXPECT_NEAR(placed->EraseMark->GetTransform()->GetPosition().y, 1.0f, 1e-4f) << "the mark sits on top of the box";
}

TEST_F(DecorationsControllerTest, ADragAcrossThreeGhostsInThreeFramesPlacesThree) {
    Places({-4.0f, 0.0f, 4.0f});
    Show();
    auto* tool = Engine::SceneObject::Create("Tool")->AddComponent<DecorationTool>();
    // The ghosts come from Show and not from the tool, which needs just the controller here and
    // places without a mode being set first.
    tool->SetDecorationsController(controller);
    int placed = 0;
    tool->OnDecorationPlaced.AddListener([&] { ++placed; });
    input().QueueEvent({Engine::PointerEventType::Down, 0, Over(-4.0f)});
    Step();
    input().QueueEvent({Engine::PointerEventType::Move, 0, Over(0.0f)});
    Step();
    input().QueueEvent({Engine::PointerEventType::Move, 0, Over(4.0f)});
    Step();
    // The pointer stays where it is for another frame. The ghost there is already used up, so the
    // count must remain three.
    input().QueueEvent({Engine::PointerEventType::Move, 0, Over(4.0f)});
    Step();
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(controller->GetPlacedDecorations().size(), 3u);
    EXPECT_EQ(ActiveGhosts(), (std::vector<bool>{false, false, false}));
}

TEST_F(DecorationsControllerTest, EraseModeRemovesTheFirstPlacedOfTwoOverlappingAndPulsesTheMarks) {
    // 0.85 apart: free places under the shrunk test, but their boxes overlap.
    Places({0.0f, 0.85f});
    Show();
    // The boxes span -0.5 to 0.5 and 0.35 to 1.35. The points -0.3 and 1.2 each lie in one box
    // alone, which fixes the order of placing.
    ASSERT_TRUE(controller->PlaceDecoration(Over(-0.3f)));
    ASSERT_TRUE(controller->PlaceDecoration(Over(1.2f)));
    // A copy, so the original order can still be compared after one decoration has been erased.
    const std::vector<DecorationAsset*> placed = controller->GetPlacedDecorations();
    ASSERT_EQ(placed.size(), 2u);
    auto* tool = Engine::SceneObject::Create("Tool")->AddComponent<DecorationTool>();
    tool->SetDecorationsController(controller);
    tool->SetEraseMode();
    EXPECT_TRUE(controller->GetPlaceholders().empty()) << "erase mode hides the ghosts";
    for (DecorationAsset* d : placed) EXPECT_TRUE(d->IsErasePulsing());
    // Clearing the selection is not the same as picking something: it must not switch the tool
    // back to placing.
    tool->SetDecoration(nullptr);
    EXPECT_TRUE(tool->IsEraseMode()) << "a selection that went away keeps erase mode";
    int erased = 0;
    tool->OnDecorationErased.AddListener([&] { ++erased; });
    input().QueueEvent({Engine::PointerEventType::Down, 0, Over(3.0f)});
    Step();
    EXPECT_EQ(erased, 0) << "empty ground";
    // Releases the pointer so that the next Down with the same id begins a new touch.
    input().QueueEvent({Engine::PointerEventType::Up, 0, Over(3.0f)});
    Step();
    // 0.42 falls in the strip from 0.35 to 0.5 that both boxes share, so the tool has to choose
    // between them, and one press may erase only one.
    input().QueueEvent({Engine::PointerEventType::Down, 0, Over(0.42f)});
    Step();
    EXPECT_EQ(erased, 1);
    const std::vector<DecorationAsset*> left = controller->GetPlacedDecorations();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], placed[1]) << "the one placed first went";
}

TEST_F(DecorationsControllerTest, InstancesDestroyedWithTheHouseAreDroppedAndNotHandedOutAgain) {
    Places({-2.0f, 2.0f});
    Show();
    ASSERT_TRUE(controller->PlaceDecoration(Over(-2.0f)));
    // Takes the house's ghosts and its placed decoration along. If the pool still held them, the
    // next Show would be handed destroyed objects.
    Engine::DestroyNow(controller->GetSceneObject());
    auto* house = Engine::SceneObject::Create("NextHouse");
    controller = house->AddComponent<DecorationsController>();
    // The same places and decoration as before, so any stale instance would be the natural
    // candidate for reuse.
    Places({-2.0f, 2.0f});
    Show();
    EXPECT_EQ(controller->GetPlaceholders().size(), 2u);
    // The ghosts hang under the new house, so none of them is left over from the old one.
    for (DecorationAsset* g : controller->GetPlaceholders()) EXPECT_EQ(g->GetSceneObject()->GetParent(), house);
    EXPECT_TRUE(controller->GetPlacedDecorations().empty());
    EXPECT_TRUE(controller->PlaceDecoration(Over(2.0f)));
}

TEST_F(DecorationsControllerTest, ThePlacingBurstPlaysWhereTheDecorationStandsInTheWorld) {
    // Three particles burst at time 0 and live for 0.2 s, and nothing is emitted afterwards, so
    // the effect ends by itself.
    content.Write("Resources/Effects/Pop.json", R"({"Class": "Template", "Root": {"Name": "Pop", "Components": [{"Class": "ParticleSystem",
      "main": {"duration": 0.1, "looping": false, "playOnAwake": false, "startLifetime": {"min": 0.2, "max": 0.2}},
      "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}]}})");
    content.Write("Resources/Settings/DecorationsSettings.json",
                  R"({"Class": "DecorationsSettings", "decorationPlacementParticles": "Effects/Pop"})");
    // Runs after the effect and the settings have been written, so both can be found from here on;
    // the particle manager must exist once the hooks have run.
    runtime->RunStartupHooksOnce();
    ASSERT_NE(ParticleManager::Instance(), nullptr);
    // The house stands away from the origin: its places' local positions are not world ones.
    controller->GetTransform()->SetPosition({3.0f, 0.0f, 2.0f});
    Places({1.0f});
    Show();
    // Over does not fit here because the house has moved: the place at local x 1 under a house at
    // (3, 0, 2) stands at world (4, 0.5, 2).
    const glm::vec3 s = Engine::Camera::GetMain()->WorldToScreenPoint({4.0f, 0.5f, 2.0f});
    ASSERT_TRUE(controller->PlaceDecoration({s.x, s.y}));
    const DecorationsSettings* settings = DecorationsSettings::GlobalInstance();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->DecorationPlacementParticles(), nullptr);
    EXPECT_EQ(ParticleManager::Instance()->CountLive(), 1u);
    Step(5);  // the burst dies out and goes back to the pool, where it stood
    // Relies on the pool handing back the instance that has just finished, still at the position
    // where it played. Had the local position been used, x would read 1 and z would read 0.
    Engine::SceneObject* burst = runtime->GetService<Engine::ObjectPool>().Get(settings->DecorationPlacementParticles());
    ASSERT_NE(burst, nullptr);
    const glm::vec3 at = burst->GetTransform()->GetPosition();
    EXPECT_NEAR(at.x, 4.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, 2.0f, 1e-4f);
}

}  // namespace
