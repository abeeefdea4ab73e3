/*
 * Checks how a settings asset is found by its class name and how a component chooses between the
 * global settings and its own. Each test writes JSON files into a temporary content folder, sets
 * the content root again so that they are noticed, and then asks for the settings. The Level value
 * tells which file an answer came from.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilder.h"
#include "Kerno/SettingsAsset.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class TuningSettings : public Ombrix::Kerno::SettingsAsset<TuningSettings> {
public:
    // The files use 1, 2 and 4, so a result of 0 would mean that the value was never read.
    int Level = 0;
};

// Adds nothing of its own; the choice of settings under test lies wholly in the base class.
class TunedThing : public Ombrix::Kerno::SettingsAwareBehaviour<TuningSettings> {};

}  // namespace

ENGINE_CONTENT_TYPE(TuningSettings) {
    // The base is registered along with the field, so the loader knows the type as a settings
    // asset.
    type.Base<Ombrix::Kerno::SettingsAsset<TuningSettings>>().Field("Level", &TuningSettings::Level);
}
ENGINE_CONTENT_TYPE(TunedThing) { type.Base<Ombrix::Kerno::SettingsAwareBehaviour<TuningSettings>>(); }

namespace {

class SettingsTest : public TestSupport::RuntimeFixture {
protected:
    SettingsTest() { runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root()); }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(SettingsTest, GlobalInstanceLoadsByClassNameAndRetriesAfterAFailure) {
    EXPECT_EQ(TuningSettings::GetAssetName(), "TuningSettings");
    // Asked before the file exists, to show that a failed lookup is not remembered: the same call
    // succeeds once the file is there.
    EXPECT_EQ(TuningSettings::GlobalInstance(), nullptr);
    content.Write("Resources/Settings/TuningSettings.json", R"({"Class": "TuningSettings", "Level": 4})");
    runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());  // rescan the folder
    TuningSettings* s = TuningSettings::GlobalInstance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Level, 4);
    // The test holds only a raw pointer, so the asset survives this call only if something else
    // keeps it loaded.
    runtime->GetService<Engine::AssetDatabase>().UnloadUnusedAssets();
    EXPECT_EQ(TuningSettings::GlobalInstance(), s);  // stays for the run
    // Covers the failed first lookup too, which must not log anything.
    EXPECT_TRUE(log.Entries().empty());
}

// One row of the choice: whether the override is switched on, whether an own asset is set, and the
// Level that must win.
struct OverrideCase {
    const char* name;
    bool overrideGlobal;
    bool hasCustom;
    int expectedLevel;
};
void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.name; }

class SettingsOverride : public SettingsTest, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(SettingsOverride, CustomOnlyWhenOverridingAndSet) {
    // This file lies directly under Resources, while the test above uses the Settings folder; the
    // global lookup finds it in either place.
    content.Write("Resources/TuningSettings.json", R"({"Class": "TuningSettings", "Level": 1})");
    content.Write("Resources/Custom/Tuning.json", R"({"Class": "TuningSettings", "Level": 2})");
    runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    auto* thing = Engine::SceneObject::Create("Thing")->AddComponent<TunedThing>();
    thing->OverrideGlobalSettings = GetParam().overrideGlobal;
    // Without this the custom reference stays empty, and the global asset must be used even when
    // overriding is on.
    if (GetParam().hasCustom) thing->CustomSettings = runtime->GetService<Engine::AssetDatabase>().Load<TuningSettings>("Custom/Tuning");
    ASSERT_NE(thing->Settings(), nullptr);
    EXPECT_EQ(thing->Settings()->Level, GetParam().expectedLevel);
}

// Only the last row has both the flag and an asset, so only it gives the custom Level of 2. The
// other two fall back to the global Level of 1.
INSTANTIATE_TEST_SUITE_P(Table, SettingsOverride,
                         ::testing::Values(OverrideCase{"NoOverride", false, true, 1},
                                           OverrideCase{"OverrideWithoutCustom", true, false, 1},
                                           OverrideCase{"OverrideWithCustom", true, true, 2}));

}  // namespace
