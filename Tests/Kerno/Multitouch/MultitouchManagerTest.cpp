/*
 * Checks how MultitouchSettings and MultitouchManager together decide whether Engine::Input
 * accepts more than one touch. Each table row writes a settings asset, or none, creates the
 * manager and reads the input flag three times: at the start, after switching on and after
 * switching off. A last test plays two presses with no settings and counts the touches that get
 * through.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "Kerno/Multitouch/MultitouchManager.h"
#include "Kerno/Multitouch/MultitouchSettings.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

using Ombrix::Kerno::Multitouch::MultitouchManager;

namespace {

struct MultitouchCase {
    const char* name;
    // Both are set or both unset: the test dereferences byDefault whenever support has a value.
    std::optional<bool> support, byDefault;  // unset: no settings asset at all
    bool atStart, afterOn, afterOff;
};
void PrintTo(const MultitouchCase& c, std::ostream* os) { *os << c.name; }

class MultitouchRules : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<MultitouchCase> {
protected:
    ContentTests::TempContent content;
};

TEST_P(MultitouchRules, FollowTheSettings) {
    const MultitouchCase& c = GetParam();
    if (c.support) {
        content.Write("Resources/Settings/MultitouchSettings.json",
                      std::string(R"({"Class": "MultitouchSettings", "supportMultitouch": )") + (*c.support ? "true" : "false") +
                          R"(, "isDefaultMultitouchEnabled": )" + (*c.byDefault ? "true" : "false") + "}");
    }
    // The content root must be known before the manager is created, as the starting state is
    // checked right after that.
    runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    auto& input = runtime->GetService<Engine::Input>();
    MultitouchManager* manager = MultitouchManager::CreateIfDoesntExist(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(input.IsMultiTouchEnabled(), c.atStart);
    manager->SetMultitouch(true);
    EXPECT_EQ(input.IsMultiTouchEnabled(), c.afterOn);
    manager->SetMultitouch(false);
    EXPECT_EQ(input.IsMultiTouchEnabled(), c.afterOff);
}

// The first row stays false even after SetMultitouch(true), although its default asks for on;
// SupportedButOffByDefault starts false and turns true with the same call.
const MultitouchCase kCases[] = {
    {"NotSupportedStaysOffWhateverPhasesAsk", false, true, false, false, false},
    {"SupportedAndOnByDefault", true, true, true, true, false},
    {"SupportedButOffByDefault", true, false, false, true, false},
    {"NoSettingsAssetMeansNotSupported", std::nullopt, std::nullopt, false, false, false},
};
INSTANTIATE_TEST_SUITE_P(Multitouch, MultitouchRules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MultitouchManager, WhenOffASecondFingerNeverCounts) {
    TestSupport::LogCapture log;
    Engine::Runtime runtime;
    MultitouchManager::CreateIfDoesntExist(true);  // no settings: single touch
    auto& input = runtime.GetService<Engine::Input>();
    Engine::InputScriptPlayer player(input, Engine::InputScript().Press({10, 10}, 0).Press({20, 20}, 1));
    runtime.RunFrames(2);
    // Two presses went in and one touch counts. The check is fatal so that element 0 is not read
    // from an empty list.
    ASSERT_EQ(input.GetTouchCount(), 1);
    EXPECT_EQ(input.GetTouches()[0].fingerId, 0);
}

}  // namespace
