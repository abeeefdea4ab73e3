/*
 * Checks how house and pool assets turn their model templates into scene objects: the house model
 * goes under a holder and the pool model under that house's PoolHolder. The fixture writes small
 * JSON assets into temporary content, and the tests load them through the asset database by their
 * path below Resources, without the extension. Some tests call InstantiateHouse and
 * InstantiatePool directly, while the switch tests build their pool by hand and need no assets.
 * The last two go through HouseHolder::PlaceModels, which does both steps and leaves the results
 * on a Blackboard that must be reset before the next placing.
 */
#include <gtest/gtest.h>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/LineRenderer.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Pool/PoolEdgeOutline.h"
#include "Scripts/Pool/PoolObject.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// A pool template as content writes it: outlines below the root, the first one inactive.
const char* kPoolTemplate = R"({"Class": "Template", "Root": {
  "Name": "Pool", "Components": [{"Class": "PoolController", "Id": 1}],
  "Children": [
    {"Name": "HiddenOutline", "Active": false, "Components": [{"Class": "PoolEdgeOutline", "Id": 2}]},
    {"Name": "Rim", "Children": [{"Name": "Outline", "Components": [{"Class": "PoolEdgeOutline", "Id": 3}]}]}
  ]}})";

// PoolHolder names its target by Id: 5 is the PoolSpot child, which sits at z 4 so that a pool
// placed there can be told from one left at the origin.
const char* kHouseTemplate = R"({"Class": "Template", "Root": {
  "Name": "House", "Components": [{"Class": "HouseController", "PoolHolder": 5}],
  "Children": [{"Name": "PoolSpot", "Id": 5, "Position": [0, 0, 4]}]}})";

// googletest builds a new fixture for each test, so files written and assets loaded by one test
// don't reach the next.
class PoolModelTest : public TestSupport::RuntimeFixture {
protected:
    // The content root is set and the files are written before a test body runs, so a Load there
    // finds them. Two assets are wrong on purpose: EmptyHouse names no template, and WrongPool
    // names the house template, whose root has a HouseController but no PoolController.
    PoolModelTest() {
        assets().SetContentRoot(content.Root());
        content.Write("Resources/Models/PoolTemplate.json", kPoolTemplate);
        content.Write("Resources/Models/HouseTemplate.json", kHouseTemplate);
        content.Write("Resources/Data/Pool.json", R"({"Class": "PoolObject", "PoolController": "Models/PoolTemplate"})");
        content.Write("Resources/Data/House.json", R"({"Class": "House", "HouseController": "Models/HouseTemplate"})");
        content.Write("Resources/Data/EmptyHouse.json", R"({"Class": "House"})");
        content.Write("Resources/Data/WrongPool.json", R"({"Class": "PoolObject", "PoolController": "Models/HouseTemplate"})");
    }
    Engine::AssetDatabase& assets() { return runtime->GetService<Engine::AssetDatabase>(); }

    // As a member it is ready before the constructor body runs, which needs its Root() and
    // Write().
    ContentTests::TempContent content;
};

TEST_F(PoolModelTest, PoolGoesUnderTheHousesPoolHolderAndFindsItsActiveOutline) {
    TestSupport::LogCapture log;
    auto house = assets().Load<House>("Data/House");
    auto pool = assets().Load<PoolObject>("Data/Pool");
    ASSERT_TRUE(house && pool);
    Engine::SceneObject* holder = Engine::SceneObject::Create("HouseHolder");

    HouseController* houseModel = house->InstantiateHouse(holder);
    ASSERT_NE(houseModel, nullptr);
    // PoolHolder is a reference that can be dead, so it is checked before anything is read through
    // it.
    ASSERT_TRUE(houseModel->PoolHolder.IsAlive());
    // The reference points into the copy, not into the template.
    EXPECT_EQ(houseModel->PoolHolder->GetParent(), houseModel->GetSceneObject());

    PoolController* poolModel = pool->InstantiatePool(houseModel->PoolHolder.Get());
    ASSERT_NE(poolModel, nullptr);
    EXPECT_EQ(poolModel->GetSceneObject()->GetParent(), houseModel->PoolHolder.Get());
    // Neither the pool template nor the house root sets a position, so the 4 can only come from
    // PoolSpot, the new parent.
    EXPECT_FLOAT_EQ(poolModel->GetTransform()->GetPosition().z, 4.0f);

    ASSERT_NE(poolModel->GetEdgeOutline(), nullptr);
    // HiddenOutline comes first in the template but is inactive. Getting Outline, two levels down,
    // shows that the search skips inactive objects and goes deeper than the root's own children.
    EXPECT_EQ(poolModel->GetEdgeOutline()->GetSceneObject()->GetName(), "Outline");
    // No entry of any level is accepted here, not just no errors.
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PoolModelTest, OutlineSwitchesItsLineRenderer) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Pool");
    Engine::SceneObject* rim = Engine::SceneObject::Create("Rim", root);
    auto* line = rim->AddComponent<Engine::LineRenderer>();
    // Only the outline is told about the line renderer. The pool gets no reference to the outline
    // and has to find it below its own root.
    rim->AddComponent<PoolEdgeOutline>()->lineRenderer = line;
    auto* pool = root->AddComponent<PoolController>();

    // Off comes before on, so the second check can't pass merely because the renderer was enabled
    // from the start.
    pool->SetOutlineEnabled(false);
    EXPECT_FALSE(line->IsEnabled());
    pool->SetOutlineEnabled(true);
    EXPECT_TRUE(line->IsEnabled());
}

TEST_F(PoolModelTest, TopCoverSwitchesItsObject) {
    Engine::SceneObject* root = Engine::SceneObject::Create("Pool");
    Engine::SceneObject* top = Engine::SceneObject::Create("Top", root);
    auto* pool = root->AddComponent<PoolController>();
    // PoolTopRenderer holds a component, but the switch acts on the object that carries it, hence
    // the checks on IsActiveSelf rather than IsEnabled.
    pool->PoolTopRenderer = top->AddComponent<Engine::LineRenderer>();

    pool->SetTopEnabled(false);
    EXPECT_FALSE(top->IsActiveSelf());
    pool->SetTopEnabled(true);
    EXPECT_TRUE(top->IsActiveSelf());
}

TEST_F(PoolModelTest, PoolWithoutOutlineReportsInsteadOfSwitching) {
    TestSupport::LogCapture log;
    auto* pool = Engine::SceneObject::Create("Pool")->AddComponent<PoolController>();
    // With no outline to switch, the call must come back normally and log exactly one error.
    pool->SetOutlineEnabled(true);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"PoolController found no PoolEdgeOutline in the pool model."});
}

TEST_F(PoolModelTest, BadModelTemplatesLeaveNoCopyBehind) {
    TestSupport::LogCapture log;
    Engine::SceneObject* holder = Engine::SceneObject::Create("HouseHolder");
    EXPECT_EQ(assets().Load<House>("Data/EmptyHouse")->InstantiateHouse(holder), nullptr);
    // This template does load; what rules it out is its root, which lacks the component the pool
    // asks for.
    EXPECT_EQ(assets().Load<PoolObject>("Data/WrongPool")->InstantiatePool(holder), nullptr);
    // No frame has passed since the calls, so a rejected copy must be off the holder by the time
    // InstantiatePool returns.
    EXPECT_EQ(holder->GetChildCount(), 0u);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"EmptyHouse has no HouseController template.",
                                        "WrongPool: the root of its PoolController template has no PoolController."}));
}

}  // namespace

#include "Kerno/BB/Blackboard.h"
#include "Scripts/Pool/HouseHolder.h"

namespace {

TEST_F(PoolModelTest, PlacingAHouseHandsItsDecorationPlacesToItsDecorationsController) {
    // Two references by Id this time: 5 for the pool's place and 6 for the DecorationsController
    // on a child. The places themselves are in the House asset, not in the template, so
    // PlaceModels has to carry them over to the copy.
    content.Write("Resources/Models/DecoratedHouse.json", R"({"Class": "Template", "Root": {
      "Name": "House", "Components": [{"Class": "HouseController", "PoolHolder": 5, "DecorationsController": 6}],
      "Children": [{"Name": "PoolSpot", "Id": 5}, {"Name": "Decorations", "Components": [{"Class": "DecorationsController", "Id": 6}]}]}})");
    content.Write("Resources/Data/Plants.json", R"({"Class": "DisplayableInventoryItem", "UniqueId": "plants"})");
    content.Write("Resources/Data/DecoratedHouse.json", R"({"Class": "House", "HouseController": "Models/DecoratedHouse",
      "DecorationCategoryPositions": [{"Category": "Data/Plants", "Positions": [
        {"Position": [1, 0, 2], "Scale": [2, 2, 2]}, {"Position": [-3, 0, 1]}]}]})");
    auto house = assets().Load<House>("Data/DecoratedHouse");
    ASSERT_NE(house, nullptr);
    auto pool = assets().Load<PoolObject>("Data/Pool");
    auto* holder = Engine::SceneObject::Create("Street")->AddComponent<HouseHolder>();
    Ombrix::Kerno::BB::Blackboard bb;
    ASSERT_TRUE(holder->PlaceModels(*house, *pool, bb));
    // PlaceModels only reports success; the models it made are fetched from the blackboard.
    const DecorationsController* decorations = bb.Get<HouseController>()->DecorationsController.Get();
    ASSERT_NE(decorations, nullptr);
    const DecorationsController::PositionMap* places = decorations->GetDecorationPositions();
    ASSERT_NE(places, nullptr);
    ASSERT_EQ(places->size(), 1u);
    // Loading the address again must give the very item that the house's data refers to.
    EXPECT_EQ((*places)[0].Category, assets().Load<Ombrix::Corvel::Inventory::DisplayableInventoryItem>("Data/Plants"));
    ASSERT_EQ((*places)[0].Positions.size(), 2u);
    EXPECT_EQ((*places)[0].Positions[0].Position, glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ((*places)[0].Positions[0].Scale, glm::vec3(2.0f));
    EXPECT_EQ((*places)[0].Positions[1].Scale, glm::vec3(1.0f)) << "scale defaults to one";
}

TEST_F(PoolModelTest, PlacingTwiceLeavesOneHouseAndOnePoolOnTheHolderAndBlackboard) {
    auto house = assets().Load<House>("Data/House");
    auto pool = assets().Load<PoolObject>("Data/Pool");
    auto* holder = Engine::SceneObject::Create("Street")->AddComponent<HouseHolder>();
    Ombrix::Kerno::BB::Blackboard bb;

    ASSERT_TRUE(holder->PlaceModels(*house, *pool, bb));
    // Kept to compare with the second pool. The raw pointer may be used until the next Step, which
    // deletes the old models.
    PoolController* first = bb.Get<PoolController>();
    bb.ResetBlackboard();  // as every level set-up does before placing
    ASSERT_TRUE(holder->PlaceModels(*house, *pool, bb));

    // At once, not only after the frame: the old models are off the holder and switched off.
    ASSERT_EQ(holder->GetSceneObject()->GetChildCount(), 1u);
    HouseController* houseModel = holder->GetSceneObject()->GetChild(0)->GetComponent<HouseController>();
    ASSERT_NE(houseModel, nullptr);
    EXPECT_EQ(bb.Get<HouseController>(), houseModel);
    EXPECT_EQ(bb.Get<House>(), house.get());
    // The second pool must hang under the new house; under the old one it would vanish along with
    // it.
    EXPECT_EQ(houseModel->PoolHolder->GetChildCount(), 1u);
    EXPECT_EQ(bb.Get<PoolController>(), houseModel->PoolHolder->GetChild(0)->GetComponent<PoolController>());
    EXPECT_NE(bb.Get<PoolController>(), first);
    EXPECT_FALSE(first->GetSceneObject()->IsActiveInHierarchy());

    // The reference is taken while the old pool still exists. After the Step the raw pointer
    // dangles, and only the Ref can tell that the object is gone.
    const Engine::Ref<PoolController> old(first);
    Step();
    EXPECT_FALSE(old.IsAlive());
    EXPECT_EQ(holder->GetSceneObject()->GetChildCount(), 1u);
}

}  // namespace
