/*
 * Runs the blackboard populator against small scenes and assets written to a temporary content
 * folder. Loading a scene makes the populator available, either placed in the scene or created by
 * itself, and InitializeBlackboard then fills a Blackboard from the scene's object table, the
 * stored components and behaviours, and the assets named in the settings. The tests look at which
 * object ends up under which class, and at the exact messages logged on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Scene.h"
#include "Kerno/BB/AssetsBlackboardSettings.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/BB/BlackboardPopulator.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// The classes are empty because only their type matters as a key. PopLidoroScreen derives from
// PopScreen so that a test can tell storing by concrete class from storing by base.
class PopScreen : public Ombrix::Kerno::BB::StoredBehaviour {};
class PopLidoroScreen : public PopScreen {};
class PopTool : public Ombrix::Kerno::BB::StoredSerializedBehaviour {};
class PopCamera : public Engine::Component {};
class PopMarker : public Engine::Component {};
class PopPrices : public Engine::Asset {};

}  // namespace

// The registrations give each class a name that the "Class" entries in the JSON below can use, and
// state its base.
ENGINE_CONTENT_TYPE(PopScreen) { type.Base<Ombrix::Kerno::BB::StoredBehaviour>(); }
ENGINE_CONTENT_TYPE(PopLidoroScreen) { type.Base<PopScreen>(); }
ENGINE_CONTENT_TYPE(PopTool) { type.Base<Ombrix::Kerno::BB::StoredSerializedBehaviour>(); }
ENGINE_CONTENT_TYPE(PopCamera) { type.Base<Engine::Component>(); }
ENGINE_CONTENT_TYPE(PopMarker) { type.Base<Engine::Component>(); }
ENGINE_CONTENT_TYPE(PopPrices) { type.Base<Engine::Asset>(); }

namespace {

using Ombrix::Kerno::BB::Blackboard;
using Ombrix::Kerno::BB::BlackboardPopulator;

// Ids tie the objects together. The table on "Level" sends both PopCamera and PopMarker to 30, the
// camera on "Cam", so the marker entry is wrong on purpose. "Cam2" stores its own camera under the
// type of 30, which replaces the one from "Cam". "Lonely" asks for the same type but has no
// camera. "Hidden" is inactive and must still be found, and "Populator" points at the table
// through id 2.
const char* kLevelScene = R"({"Objects": [
  {"Name": "Level", "Components": [{"Class": "SceneObjectsBlackboard", "Id": 2, "sceneObjects": {"PopCamera": 30, "PopMarker": 30}}]},
  {"Name": "Cam", "Components": [{"Class": "PopCamera", "Id": 30}]},
  {"Name": "Cam2", "Components": [{"Class": "PopCamera", "Id": 41}, {"Class": "StoredComponent", "StoreAsType": 30}]},
  {"Name": "Lonely", "Components": [{"Class": "StoredComponent", "StoreAsType": 30}]},
  {"Name": "Hidden", "Active": false, "Components": [{"Class": "PopLidoroScreen"}]},
  {"Name": "Tools", "Components": [{"Class": "PopTool"}]},
  {"Name": "Populator", "Components": [{"Class": "BlackboardPopulator", "sceneObjectsBlackboard": 2}]}
]})";

class PopulatorTest : public TestSupport::RuntimeFixture {
protected:
    // The root is set and the files are written before a test loads anything. A test that needs
    // another scene overwrites Level.json first, as the self-creation test does.
    PopulatorTest() {
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "Level"}, {"Name": "Extra"}]})");
        content.Write("Scenes/Level.json", kLevelScene);
        content.Write("Scenes/Extra.json", R"({"Objects": [{"Name": "Late", "Components": [{"Class": "PopTool"}]}]})");
        content.Write("Resources/Data/Prices.json", R"({"Class": "PopPrices"})");
        content.Write("Resources/Settings/AssetsBlackboardSettings.json", R"({"Class": "AssetsBlackboardSettings", "assets": ["Data/Prices"]})");
    }
    Engine::Scene* LoadLevel() { return runtime->GetService<Engine::SceneLoader>().LoadScene("Level"); }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(PopulatorTest, ThePlacedPopulatorStaysTheInstance) {
    Engine::Scene* scene = LoadLevel();
    ASSERT_NE(scene, nullptr);
    BlackboardPopulator* p = BlackboardPopulator::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSceneObject()->GetName(), "Populator");
    // No second populator was made (other services may still have made "[PersistentSingletons]").
    Engine::SceneObject* root = runtime->GetScenes().GetPersistentScene().FindRoot("[PersistentSingletons]");
    EXPECT_TRUE(root == nullptr || root->FindChild("[BlackboardPopulator]") == nullptr);
}

TEST_F(PopulatorTest, SelfCreatedWhenTheSceneHasNone) {
    // Replaces the fixture's scene by one without a populator; this must come before LoadLevel.
    content.Write("Scenes/Level.json", R"({"Objects": [{"Name": "Hidden", "Active": false, "Components": [{"Class": "PopScreen"}]}]})");
    Engine::Scene* scene = LoadLevel();
    ASSERT_NE(scene, nullptr);
    BlackboardPopulator* p = BlackboardPopulator::Instance();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSceneObject()->GetName(), "[BlackboardPopulator]");
    // The parent is the persistent root that the previous test searched, and found without a
    // populator under it.
    EXPECT_EQ(p->GetSceneObject()->GetParent()->GetName(), "[PersistentSingletons]");
    Blackboard bb;
    p->InitializeBlackboard(bb);
    EXPECT_NE(bb.Get<PopScreen>(), nullptr);  // captured from the first scene, inactive included
}

TEST_F(PopulatorTest, InitializeFillsInOrderAndALaterSourceWins) {
    Engine::Scene* scene = LoadLevel();
    ASSERT_NE(scene, nullptr);
    Blackboard bb;
    PopMarker stale;
    // Put in beforehand to show that InitializeBlackboard empties the blackboard. No valid marker
    // exists in the scene, so a non-null result could only be this one.
    bb.Add(&stale);
    // Drops what loading the scene may have logged, since the complete list of lines is compared
    // at the end.
    log.Clear();
    BlackboardPopulator::Instance()->InitializeBlackboard(bb);
    EXPECT_EQ(bb.Get<PopMarker>(), nullptr);  // nothing left from before
    // The table stores Cam's camera first, then the StoredComponent on "Cam2" overwrites it with
    // its own, which is also the cause of the one warning.
    EXPECT_EQ(bb.Get<PopCamera>(), scene->FindRoot("Cam2")->GetComponent<PopCamera>());
    // Comes from the "assets" list of the settings file, which names Data/Prices.
    EXPECT_NE(bb.Get<PopPrices>(), nullptr);
    EXPECT_NE(bb.Get<PopLidoroScreen>(), nullptr);
    EXPECT_EQ(bb.Get<PopScreen>(), nullptr);  // stored under its own concrete class
    EXPECT_NE(bb.Get<PopTool>(), nullptr);
    // The order of the lines shows the order of the sources: the object table fails on the marker,
    // then the stored components run in scene order. The last message says 'Cam (PopCamera)'
    // because the type there is given by a component, not by a class name.
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                               "error: You are trying to add scene object 'Cam' to storage as type 'PopMarker', but it has no component of that type.",
                               "warning: You are adding a new object of type 'PopCamera' to the storage while there is another of that type in there",
                               "error: You are trying to add scene object 'Lonely' to storage as type 'Cam (PopCamera)', but it has no component of that type."}));
}

TEST_F(PopulatorTest, CapturedListsAreNotRefreshedButASceneCanBeSearchedAgain) {
    ASSERT_NE(LoadLevel(), nullptr);
    // Additive loading keeps Level in place, so two PopTool components now exist, one in each
    // scene.
    Engine::Scene* extra = runtime->GetService<Engine::SceneLoader>().LoadScene("Extra", Engine::LoadSceneMode::Additive);
    ASSERT_NE(extra, nullptr);
    PopTool* late = extra->FindRoot("Late")->GetComponent<PopTool>();
    Blackboard bb;
    BlackboardPopulator::Instance()->InitializeBlackboard(bb);
    // The lists were captured from the first scene, so "Late", which was loaded afterwards, is not
    // among them.
    EXPECT_NE(bb.Get<PopTool>(), late);
    // Searching a given scene adds to the filled blackboard without a reset, and its tool replaces
    // the one from Level.
    BlackboardPopulator::Instance()->PopulateBlackboardFromScene(bb, *extra);
    EXPECT_EQ(bb.Get<PopTool>(), late);
}

}  // namespace
