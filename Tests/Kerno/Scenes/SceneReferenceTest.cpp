/*
 * Checks how a scene reference read from JSON is resolved against the scene list and what happens
 * when it cannot be loaded. The fixture writes a small content folder with one enabled and one
 * disabled scene; each test then reads a reference through a holder asset and tries to load it.
 * Invalid references must throw before any scene is touched, in the direct and in the asynchronous
 * call.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Kerno/Scenes/SceneLoadException.h"
#include "Kerno/Scenes/SceneReference.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Kerno::Scenes::SceneLoadException;
using Ombrix::Kerno::Scenes::SceneReference;

// Gives the reference a place in an asset, so that it is filled by the content reader and not by
// hand.
class SceneRefHolder : public Engine::Asset {
public:
    SceneReference Next;
};

}  // namespace

// The quoted field name is the key that Read writes into the JSON, so the two have to change
// together.
ENGINE_CONTENT_TYPE(SceneRefHolder) { type.Base<Engine::Asset>().Field("Next", &SceneRefHolder::Next); }

namespace {

class SceneReferenceTest : public TestSupport::RuntimeFixture {
protected:
    SceneReferenceTest() {
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        // Main gives no Enabled value and counts as enabled, while Shop is listed but switched
        // off. Main comes first, which gives it index 0.
        content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "Main"}, {"Name": "Shop", "Enabled": false}]})");
        content.Write("Scenes/Main.json", R"({"Objects": [{"Name": "Marker"}]})");
        content.Write("Scenes/Shop.json", R"({"Objects": []})");
    }
    // The argument is pasted in as raw JSON, so a scene name needs its own quotes and null is
    // passed bare.
    SceneReference Read(const std::string& name) {
        content.Write("Resources/Holder.json", R"({"Class": "SceneRefHolder", "Next": )" + name + "}");
        auto& db = runtime->GetService<Engine::AssetDatabase>();
        // Lets go of a holder from an earlier read, so that the file just written is the one
        // loaded.
        db.UnloadUnusedAssets();
        auto holder = db.Load<SceneRefHolder>("Holder");
        // The reference is copied out, so it stays valid after the holder is released. A failed
        // load gives a default reference.
        return holder ? holder->Next : SceneReference();
    }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

struct ValidationCase {
    const char* json;
    const char* message;
};
void PrintTo(const ValidationCase& c, std::ostream* os) { *os << c.json; }

class SceneReferenceValidation : public SceneReferenceTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(SceneReferenceValidation, RaisesBeforeAnyLoading) {
    const SceneReference ref = Read(GetParam().json);
    // Counted before the attempts and compared at the end, to show that neither call left a scene
    // behind.
    const std::size_t scenesBefore = runtime->GetScenes().GetLoadedScenes().size();
    try {
        ref.LoadScene(Engine::LoadSceneMode::Additive);
        FAIL() << "no exception";
    } catch (const SceneLoadException& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
    // The exception must come from the call itself and not surface later through the returned
    // operation.
    EXPECT_THROW(ref.LoadSceneAsync(Engine::LoadSceneMode::Additive), SceneLoadException);
    EXPECT_EQ(runtime->GetScenes().GetLoadedScenes().size(), scenesBefore);
}

// Null and an empty name mean the same. Attic is missing from the list, and Shop is in it but
// disabled, so each failure has its own message.
INSTANTIATE_TEST_SUITE_P(Table, SceneReferenceValidation,
                         ::testing::Values(ValidationCase{"null", "No scene specified."},
                                           ValidationCase{R"("")", "No scene specified."},
                                           ValidationCase{R"("Attic")", "Scene Attic is not in the build settings"},
                                           ValidationCase{R"("Shop")", "Scene Shop is not enabled in the build settings"}));

TEST_F(SceneReferenceTest, AValidReferenceLoadsItsScene) {
    const SceneReference ref = Read(R"("Main")");
    EXPECT_EQ(ref.sceneIndex, 0);
    EXPECT_TRUE(ref.sceneEnabled);
    Engine::Scene* scene = ref.LoadScene(Engine::LoadSceneMode::Single);
    ASSERT_NE(scene, nullptr);
    // The marker object is written only in Main.json, so finding it proves that this file was
    // loaded.
    EXPECT_NE(scene->FindRoot("Marker"), nullptr);
    auto op = ref.LoadSceneAsync(Engine::LoadSceneMode::Additive);
    // The asynchronous load needs frames to advance; two must be enough to finish it.
    Step(2);
    EXPECT_TRUE(op->IsDone());
}

}  // namespace
