#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Content/TypeBuilder.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/BB/StoredBehaviour.h"
#include "Tests/Corvel/CorvelTestContent.h"
#include "Tests/Corvel/Levels/FlowScene.h"

namespace {

// What a level scene brings: a stored component naming its scene.
class SceneMarker : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    std::string Label;
};

// Notes, when entered, which level scene's marker the blackboard holds; completes itself.
class ProbePhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    Engine::Routine OnEnter() override {
        const SceneMarker* marker = GetBB() ? GetBB()->Get<SceneMarker>() : nullptr;
        FlowTests::gJournal.push_back(GetSceneObject()->GetName() + ": " + (marker ? marker->Label : "none"));
        co_return;
    }
};

}  // namespace

ENGINE_CONTENT_TYPE(SceneMarker) { type.Base<Ombrix::Kerno::BB::StoredBehaviour>().Field("Label", &SceneMarker::Label); }
ENGINE_CONTENT_TYPE(ProbePhase) { type.Base<Ombrix::Corvel::Levels::LevelPhase>(); }

namespace {

using FlowTests::gJournal;
using testing::ElementsAre;

const char* kMain = R"({"Objects": [
  {"Name": "Services", "Components": [{"Class": "FlowInventory"}, {"Class": "FlowAds"}]},
  {"Name": "Level Controller", "Components": [{"Class": "FlowController"}], "Children": [
    {"Name": "Before", "Components": [{"Class": "ProbePhase", "IsAutoCompletePhase": true}]},
    {"Name": "Load", "Components": [{"Class": "LevelSceneLoadPhase"}]},
    {"Name": "After", "Components": [{"Class": "ProbePhase", "IsAutoCompletePhase": true}]}]}]})";

std::string LevelScene(const std::string& label) {
    return R"({"Objects": [{"Name": "Scenery", "Children": [{"Name": "Marker", "Components": [{"Class": "SceneMarker", "Label": ")" +
           label + R"("}]}]}, {"Name": "Props"}, {"Name": "More props"}]})";
}

class LevelSceneLoadPhaseTest : public CorvelTests::RunFixture {
protected:
    LevelSceneLoadPhaseTest() {
        gJournal.clear();
        content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "Main"}, {"Name": "Garden"}, {"Name": "Beach"}]})");
        content.Write("Scenes/Main.json", kMain);
        content.Write("Scenes/Garden.json", LevelScene("Garden"));
        content.Write("Scenes/Beach.json", LevelScene("Beach"));
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
        content.Write("Resources/Levels/Series.json", R"({"Class": "LevelSeries", "Days": [{"Levels": ["Levels/L0", "Levels/L1", "Levels/L2"]}]})");
        content.Write("Resources/Levels/L0.json", R"({"Class": "FlowLevel", "LevelScene": "Garden"})");
        content.Write("Resources/Levels/L1.json", R"({"Class": "FlowLevel", "LevelScene": "Beach"})");
        content.Write("Resources/Levels/L2.json", R"({"Class": "FlowLevel"})");
        Rescan();
    }
    std::vector<std::string> LoadedScenes() const {
        std::vector<std::string> names;
        for (Engine::Scene* s : runtime->GetScenes().GetLoadedScenes()) {
            if (!s->IsPersistent()) names.push_back(s->GetName());
        }
        return names;
    }
};

TEST_F(LevelSceneLoadPhaseTest, EachLevelBringsItsOwnSceneAndTheNextSetUpUnloadsIt) {
    ASSERT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
    Step(40);
    // The stored components of a level's scene reach the phases after the load phase only; at the
    // next set-up the previous level's scene goes and the next one comes when its load phase runs.
    EXPECT_THAT(gJournal, ElementsAre("Before: none", "After: Garden", "Before: none", "After: Beach", "Before: none"));
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error), ElementsAre("Level scene for level L2 is null. Stopping flow control."));
    // The third level has no scene: the flow stops in its load phase, with Beach unloaded.
    EXPECT_THAT(LoadedScenes(), ElementsAre("Main"));
    EXPECT_EQ(FlowTests::FlowController::Instance()->GetCurrentGlobalLevelIndex(), 2);
}

}  // namespace
