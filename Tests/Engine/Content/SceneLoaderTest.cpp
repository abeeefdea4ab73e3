/*
 * Checks when the SceneLoader creates, activates and removes objects, in single, additive and
 * asynchronous loads and in an asynchronous unload. The scenes hold Journaled components, which
 * write their lifecycle hooks to one shared journal; a startup hook writes there as well. Tests
 * compare that journal with the expected order, and use Step to advance frames where the work is
 * spread over them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Scene.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/HookRecorder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// Global because the loader creates the components from JSON and the startup hook has no fixture
// to reach. It outlives each test, so the fixture clears it before anything loads.
TestSupport::HookJournal gJournal;

// Records its hooks under its object's name.
class Journaled : public Engine::Component {
protected:
    void OnCreate() override { Add("OnCreate"); }
    void OnEnable() override { Add("OnEnable"); }
    void OnStart() override { Add("OnStart"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    // Entries read "name:hook", such as "A1:OnStart".
    void Add(const char* hook) { gJournal.Add(GetSceneObject()->GetName(), hook); }
};

bool gStartupHookSawScene = false;

}  // namespace

ENGINE_CONTENT_TYPE(Journaled) { type.Base<Engine::Component>(); }

// The comma expression registers the hook during static initialisation and then yields true for
// the constant. The registration lasts for the whole program, so the hook also runs in other
// tests' runtimes and adds "startup:Hook" to the journal there.
[[maybe_unused]] static const bool kStartupHook = (Engine::Runtime::RegisterStartupHook("SceneLoaderTest", [] {
    // The first scene's objects exist (still inactive) when the startup hooks run.
    Engine::Scene* s = Engine::Runtime::Current().GetScenes().FindByName("First");
    // An empty journal shows that no OnCreate has run yet. When a test loads only Second there is
    // no scene named First, and the flag becomes false.
    gStartupHookSawScene = s != nullptr && s->FindRoot("A") != nullptr && gJournal.entries.empty();
    gJournal.Add("startup", "Hook");
}), true);

namespace {

class SceneLoaderTest : public TestSupport::RuntimeFixture {
protected:
    SceneLoaderTest() {
        gJournal.Clear();
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "First"}, {"Name": "Second"}]})");
        content.Write("Scenes/First.json", R"({"Objects": [
          {"Name": "A", "Components": [{"Class": "Journaled"}], "Children": [{"Name": "A1", "Components": [{"Class": "Journaled"}]}]},
          {"Name": "Keep", "Persistent": true, "Components": [{"Class": "Journaled"}]}]})");
        content.Write("Scenes/Second.json", R"({"Objects": [{"Name": "B", "Components": [{"Class": "Journaled"}]}, {"Name": "C"}, {"Name": "D"}]})");
    }
    Engine::SceneLoader& Loader() { return runtime->GetService<Engine::SceneLoader>(); }
    void Mark(const std::string& what) { gJournal.entries.push_back(what); }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(SceneLoaderTest, SingleLoadRunsStartupHooksThenEveryCreationBeforeAnyStart) {
    Engine::Scene* first = Loader().LoadScene("First");
    ASSERT_NE(first, nullptr);
    // Separates the hooks that ran inside LoadScene from those that the first frame runs.
    Mark("--step--");
    Step();
    EXPECT_TRUE(gStartupHookSawScene);
    EXPECT_EQ(gJournal.entries, (std::vector<std::string>{"startup:Hook", "A:OnCreate", "A:OnEnable", "A1:OnCreate", "A1:OnEnable",
                                                          "Keep:OnCreate", "Keep:OnEnable", "--step--", "A:OnStart", "A1:OnStart",
                                                          "Keep:OnStart"}));
    EXPECT_EQ(&runtime->GetScenes().GetActiveScene(), first);
    // First is entry 0 of the scene list.
    EXPECT_EQ(first->GetBuildIndex(), 0);
    // The persistent root is moved out of its scene on loading, which is what lets it outlive the
    // switch to Second below.
    EXPECT_EQ(first->FindRoot("Keep"), nullptr);
    EXPECT_NE(runtime->GetScenes().GetPersistentScene().FindRoot("Keep"), nullptr);

    gJournal.Clear();
    Engine::Scene* second = Loader().LoadScene("Second");
    // Keep has no OnDestroy here and the startup hook does not run again. C and D carry no
    // components, so they leave no entries.
    EXPECT_EQ(gJournal.entries, (std::vector<std::string>{"A:OnDestroy", "A1:OnDestroy", "B:OnCreate", "B:OnEnable"}));
    EXPECT_EQ(runtime->GetScenes().FindByName("First"), nullptr);
    EXPECT_EQ(&runtime->GetScenes().GetActiveScene(), second);
    EXPECT_NE(runtime->GetScenes().GetPersistentScene().FindRoot("Keep"), nullptr);
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheActiveScene) {
    Engine::Scene* first = Loader().LoadScene("First");
    Engine::Scene* second = Loader().LoadScene("Second", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(&runtime->GetScenes().GetActiveScene(), first);
    EXPECT_NE(runtime->GetScenes().FindByName("First"), nullptr);
}

TEST_F(SceneLoaderTest, AsyncLoadReportsProgressAndActivatesInOneFrame) {
    auto op = Loader().LoadSceneAsync("Second");
    int completions = 0;
    op->Completed.AddListener([&] { ++completions; });
    std::vector<float> progress;
    while (!op->IsDone()) {
        // Until the operation is done, not even OnCreate may run on the roots built so far.
        EXPECT_TRUE(gJournal.entries.empty());
        Step();
        progress.push_back(op->Progress());
        // Ends the loop if the operation never finishes, instead of hanging the test run.
        ASSERT_LT(progress.size(), 10u);
    }
    EXPECT_EQ(progress.size(), 3u);  // one root object per frame
    EXPECT_LT(progress[0], progress[1]);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
    ASSERT_NE(op->GetScene(), nullptr);
    EXPECT_EQ(&runtime->GetScenes().GetActiveScene(), op->GetScene());
    // Activated in the frame's input stage, so the start hooks run in that same frame.
    EXPECT_EQ(gJournal.entries, (std::vector<std::string>{"startup:Hook", "B:OnCreate", "B:OnEnable", "B:OnStart"}));
}

TEST_F(SceneLoaderTest, AsyncUnloadRemovesOneRootPerFrame) {
    Engine::Scene* second = Loader().LoadScene("Second");
    ASSERT_NE(second, nullptr);
    // The raw pointer dangles once the unload is over, so the end of the scene is checked through
    // this reference.
    Engine::Ref<Engine::Scene> ref(second);
    auto op = Loader().UnloadSceneAsync(*second);
    Step();
    // One of the three roots, B, C and D, is gone after the first frame; the three further steps
    // are enough to finish.
    EXPECT_EQ(second->GetRootCount(), 2u);
    EXPECT_FALSE(op->IsDone());
    Step(3);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(op->Progress(), 1.0f);
}

TEST_F(SceneLoaderTest, AFailedAsyncLoadIsDoneWithoutAScene) {
    auto op = Loader().LoadSceneAsync("Nowhere");
    // The failure is known at once, with no Step in between, and the caller still gets an
    // operation to ask rather than null.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->GetScene(), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Scene 'Nowhere' is not in the scene list"});
}

}  // namespace
