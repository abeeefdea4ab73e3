/*
 * Runs a FlowController against a scene and a five-level series written as JSON, and checks what
 * it leaves in the journal, the log and the key-value store. The fixture writes default content; a
 * test changes files or saved values before Start, which loads the scene and steps one frame. From
 * there PlayUntilEntered steps frames until a phase accepts completion, and FinishLevel uses it to
 * carry a level to its end. Journal, log and store build up over a test, so tests clear the first
 * two when they need the entries from one point on.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine/Core/DebugValues.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "Corvel/Levels/LvlCData.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Tests/Corvel/CorvelTestContent.h"
#include "Tests/Corvel/Levels/FlowScene.h"

namespace {

using namespace FlowTests;
using Ombrix::Corvel::Levels::LevelPhase;
using Ombrix::Corvel::Levels::LvlCData;
using testing::ElementsAre;

// Logged once per finished level, including one whose phases were all skipped, so tests count it
// to count level ends.
const char* kReachedTheEnd = "Reached the end, gonna start next level";

// The numbers in the controller entry refer to the Id values below it: 10 is the subject holder,
// 21 is Intro and 41 is Tally, so LevelStarted is tied to Intro and LevelCompleted to Tally.
// Analytics numbers the phases 0 for Intro, 1 for Work and 2 for Tally; Count, which does not send
// phase events, takes no number. A PhaseComponent without enableOn switches its object on after
// the enter routine.
const char* kScene = R"({"Objects": [
  {"Name": "Services", "Components": [{"Class": "FlowInventory"}, {"Class": "FlowAnalytics"}, {"Class": "FlowAds"}]},
  {"Name": "Panels", "Children": [
    {"Name": "BeforeEnterPanel", "Components": [{"Class": "PhaseSceneObject"}, {"Class": "SwitchRecorder"},
      {"Class": "PhaseComponent", "enableOn": "BeforeEnter", "disableOn": "BeforeExit", "levelPhases": ["WorkPhase"]}]},
    {"Name": "AfterExitPanel", "Components": [{"Class": "PhaseSceneObject"}, {"Class": "SwitchRecorder"},
      {"Class": "PhaseComponent", "enableOn": "AfterEnter", "disableOn": "AfterExit", "levelPhases": ["WorkPhase"]}]},
    {"Name": "SharedPanel", "Components": [{"Class": "PhaseSceneObject"}, {"Class": "SwitchRecorder"},
      {"Class": "PhaseComponent", "levelPhases": ["WorkPhase", "TallyPhase"]}]},
    {"Name": "TallyPanel", "Components": [{"Class": "PhaseSceneObject"}, {"Class": "SwitchRecorder"},
      {"Class": "PhaseComponent", "levelPhases": ["TallyPhase"]}]}]},
  {"Name": "Level Controller", "Components": [{"Class": "FlowController", "PhaseSubjectHolder": 10,
      "LevelStartedEventPhase": 21, "LevelCompletedEventPhase": 41}],
   "Children": [
    {"Name": "Subjects", "Id": 10},
    {"Name": "Intro", "Components": [{"Class": "IntroPhase", "Id": 21, "IsAutoCompletePhase": true, "SkipWhenRestart": true,
      "SendPhaseAnalyticsEvents": true}]},
    {"Name": "Count", "Components": [{"Class": "CountPhase"}]},
    {"Name": "Work", "Components": [{"Class": "WorkPhase", "EnterSeconds": 0.3, "SendPhaseAnalyticsEvents": true}]},
    {"Name": "Tally", "Components": [{"Class": "TallyPhase", "Id": 41, "SendPhaseAnalyticsEvents": true,
      "TransitionDriver": {"Transitions": [{"Class": "FlowTransition", "Seconds": 0.2}]}}]}]}]})";

class LevelControllerTest : public CorvelTests::RunFixture {
protected:
    LevelControllerTest() {
        // These globals outlive a test, so leftovers from the previous one must go before this run
        // writes to them.
        gJournal.clear();
        gOnJournal = nullptr;
        gRewardAdReady = false;
        content.Write("Resources/LevelFlowSettings.json",
                      R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series", "sendAnalyticsEvents": true})");
        // Global indices run through the days: L0 and L1 are 0 and 1 in day 0, L2 is 2 in the
        // hidden day 1, L3 is 3 in day 2 and L4 is 4 in day 3. The expected numbers in the tests
        // follow from this layout.
        content.Write("Resources/Levels/Series.json", R"({"Class": "LevelSeries", "Days": [
            {"Levels": ["Levels/L0", "Levels/L1"]}, {"DontShowDayUI": true, "Levels": ["Levels/L2"]},
            {"Levels": ["Levels/L3"]}, {"Levels": ["Levels/L4"]}]})");
        // L0 alone can be replayed as a special level. Its type also shows in the analytics of the
        // normal play, as 'Night' next to isSpecial false.
        content.Write("Resources/Levels/L0.json", R"({"Class": "FlowLevel", "SpecialAfterLevel": true, "SpecialType": "Night"})");
        for (const char* name : {"L1", "L2", "L3", "L4"}) WriteLevel(name, "{}");
        content.Write("Scenes/SceneList.json", R"({"Scenes": [{"Name": "Flow"}]})");
        content.Write("Scenes/Flow.json", kScene);
    }

    // A callback may capture locals of the test by reference. They are gone by now, and the base
    // fixture is destroyed after this body, so anything journaled then must find no callback.
    ~LevelControllerTest() override { gOnJournal = nullptr; }

    void WriteLevel(const std::string& name, const std::string& fieldsObject) {
        std::string json = fieldsObject;
        // Inserts the class right after the opening brace: {"SkipAll": true} becomes {"Class":
        // "FlowLevel", "SkipAll": true}. An empty object has to be passed as exactly {}, since any
        // other text gets a comma after the class.
        json.insert(1, std::string(R"("Class": "FlowLevel")") + (fieldsObject == "{}" ? "" : ", "));
        content.Write("Resources/Levels/" + name + ".json", json);
    }

    // Loads the scene and runs the frame in which the controller starts.
    FlowController& Start() {
        Rescan();
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Flow"), nullptr);
        Step();
        FlowController* controller = FlowController::Instance();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // The next run of the game on the same saved data.
    FlowController& Restart() {
        OpenRun();
        return Start();
    }

    Engine::KeyValueStore& Store() { return runtime->GetService<Engine::StorageService>().Store(); }
    FlowController& Controller() { return *FlowController::Instance(); }
    std::string CurrentPhaseName() {
        auto* phase = Controller().GetCurrentPhase();
        return phase ? phase->GetSceneObject()->GetName() : "";
    }
    // Steps until the named phase is entered and no change is running.
    void PlayUntilEntered(const std::string& name) {
        // Being entered is not enough: CompletePhase is refused while a change is running, so both
        // are awaited and a caller may complete the phase as soon as this returns. The limit of
        // 100 steps turns a flow that hangs into a failure.
        for (int i = 0; i < 100; ++i) {
            auto* phase = dynamic_cast<LevelPhase*>(Controller().GetCurrentPhase());
            if (phase && CurrentPhaseName() == name && phase->GetHasEnteredPhase() && !Controller().IsTriggeringLevelPhase()) return;
            Step();
        }
        // FAIL leaves this helper only; the calling test goes on.
        FAIL() << "phase " << name << " was never entered; current " << CurrentPhaseName();
    }
    // Plays the current level to its end: Work and Tally are completed as soon as they are entered.
    void FinishLevel() {
        const std::string levelAtStart = Controller().GetCurrentLevel()->GetName();
        for (const char* phase : {"Work", "Tally"}) {
            // When the level is already at Tally, Work will not come again in this play, so
            // waiting for it would use up all the steps.
            if (CurrentPhaseName() == "Tally" && std::string(phase) == "Work") continue;
            PlayUntilEntered(phase);
            // Completing Tally sets up the next level before the call returns, so LevelName names
            // the new level right after FinishLevel.
            Controller().CompletePhase();
        }
    }
    std::string LevelName() { return Controller().GetCurrentLevel()->GetName(); }
    std::vector<std::string> Journal(const std::string& prefix) {
        std::vector<std::string> out;
        // rfind with position 0 matches only at the start of the entry, so "Phase" finds
        // PhaseStarted and PhaseCompleted, and "Intro:OnEnter" also finds "Intro:OnEnter done".
        std::copy_if(gJournal.begin(), gJournal.end(), std::back_inserter(out), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
        return out;
    }
};

TEST_F(LevelControllerTest, NothingSavedStartsTheFirstLevelAndRunsItsFirstPhasesInOneFrame) {
    FlowController& controller = Start();
    EXPECT_EQ(LevelName(), "L0");
    EXPECT_EQ(controller.GetCurrentGlobalLevelIndex(), 0);
    // Intro completes itself once entered, Count acts at once, and Work's change is under way.
    EXPECT_EQ(CurrentPhaseName(), "Work");
    EXPECT_TRUE(controller.IsTriggeringLevelPhase());
    EXPECT_THAT(Journal("Intro:OnEnter"), ElementsAre("Intro:OnEnter", "Intro:OnEnter done"));
    EXPECT_THAT(Journal("Count:"), ElementsAre("Count:OnAction"));
    EXPECT_EQ(controller.GetLastLevelPhaseIndex(), 0);
}

TEST_F(LevelControllerTest, TheDebugOverlayShowsTheCurrentLevelAndPhase) {
    FlowController& controller = Start();
    EXPECT_EQ(Engine::DebugValues::Get("Level"), controller.GetCurrentLevelId());
    EXPECT_EQ(Engine::DebugValues::Get("Phase"), "Work");
    FinishLevel();
    PlayUntilEntered("Work");
    EXPECT_EQ(Engine::DebugValues::Get("Level"), controller.GetCurrentLevelId());
    // Shows that the level did change; otherwise the comparison above would repeat the first one.
    EXPECT_NE(controller.GetCurrentGlobalLevelIndex(), 0);
}

// The hooks of a change from Work to Tally, in order: components of Work only are switched
// off around Work's exit (BeforeExit before it, AfterExit after Tally's transition), the shared
// one stays on, and Tally's components follow their own timings.
TEST_F(LevelControllerTest, HookOrderAcrossAPhaseChange) {
    Start();
    PlayUntilEntered("Work");
    gJournal.clear();
    Controller().CompletePhase();
    PlayUntilEntered("Tally");
    // The whole journal is compared, so an entry that is not listed fails the test. That is how
    // SharedPanel is shown to stay on: it has no entry here.
    EXPECT_THAT(gJournal, ElementsAre("PhaseCompleted 0 1 Work false 'Night' 0",  //
                                      "BeforeEnterPanel:off",                      // OnBeforeExit
                                      "Work:OnExit", "Work:OnPhaseReset",          // exit routine
                                      "Tally:OnEnablePhase",                       //
                                      "Transition:start", "Transition:end",        //
                                      "AfterExitPanel:off",                        // OnAfterExit, after the transition
                                      "Work:OnDisablePhase",                       //
                                      "LevelCompleted 0 false false 'Night'",      // Tally is the completion phase
                                      "Tally:OnEnter", "Tally:OnEnter done",       //
                                      "TallyPanel:on",                             // OnAfterEnter
                                      "PhaseStarted 0 2 Tally false 'Night' 0"));
}

TEST_F(LevelControllerTest, EnterTimingsOfTheComponents) {
    Start();
    // Work's change began in the start frame: BeforeEnter switched on before the enter routine.
    EXPECT_THAT(Journal("BeforeEnterPanel"), ElementsAre("BeforeEnterPanel:on", "BeforeEnterPanel:off", "BeforeEnterPanel:on"));
    gJournal.clear();
    PlayUntilEntered("Work");
    // Work:OnEnter was written in the start frame, before the clear, so the list begins with the
    // end of the routine. Panels set to AfterEnter follow it, and PhaseStarted comes last.
    EXPECT_THAT(gJournal, ElementsAre("Work:OnEnter done", "AfterExitPanel:on", "SharedPanel:on", "PhaseStarted 0 1 Work false 'Night' 0"));
}

TEST_F(LevelControllerTest, CompletingDuringTheEnterRoutineIsTooEagerAndIgnored) {
    Start();
    log.Clear();
    Controller().CompletePhase();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"You are trying to complete a phase while a transition (to phase Work) is happening. Too eager on "
                                       "the complete trigger? :)"});
    EXPECT_EQ(log.Entries().back().contextName, Controller().GetSceneObject()->GetName());
    PlayUntilEntered("Work");
    EXPECT_EQ(CurrentPhaseName(), "Work");
}

TEST_F(LevelControllerTest, TheLoopSavesEachLevelAndWrapsAfterTheLastWhileTheShownNumberGrows) {
    Start();
    std::vector<std::string> played;
    for (int i = 0; i < 6; ++i) {
        played.push_back(LevelName());
        // The shown number starts at 1 and does not wrap: the second play of L0, with i = 5, shows
        // 6 while the saved index goes back to 5 % 5 = 0.
        EXPECT_EQ(Controller().GetDisplayableCurrentLevel(), i + 1);
        FinishLevel();
        // The fallback -99 cannot be a level index, so a missing key fails the check instead of
        // passing as a saved value.
        EXPECT_EQ(Store().GetInt("zadnjo_nivo", -99), i % 5);
    }
    EXPECT_THAT(played, ElementsAre("L0", "L1", "L2", "L3", "L4", "L0"));
    EXPECT_EQ(LevelName(), "L1");
    EXPECT_EQ(Store().GetInt("zadnjo_nivo_za_pokazuenje"), 7);
    const auto infos = log.Messages(Engine::LogLevel::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), kReachedTheEnd), 6);
}

TEST_F(LevelControllerTest, ASecondRunResumesAfterTheLastCompletedLevel) {
    Start();
    FinishLevel();
    FinishLevel();
    EXPECT_EQ(LevelName(), "L2");
    FlowController& second = Restart();
    EXPECT_EQ(second.GetCurrentLevel()->GetName(), "L2");
    EXPECT_EQ(second.GetDisplayableCurrentLevel(), 3);
}

struct SavedCase {
    const char* name;
    // Index of the last completed level as stored under zadnjo_nivo; expectedLevel is the level
    // after it.
    int saved;
    const char* expectedLevel;
    const char* error;  // null when the saved value is fine
};
void PrintTo(const SavedCase& c, std::ostream* os) { *os << c.name; }

class LevelControllerSaved : public LevelControllerTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(LevelControllerSaved, StartsAfterTheSavedLevel) {
    Store().SetInt("zadnjo_nivo", GetParam().saved);
    Start();
    EXPECT_EQ(LevelName(), GetParam().expectedLevel);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    if (GetParam().error) {
        EXPECT_EQ(errors, std::vector<std::string>{GetParam().error});
        EXPECT_EQ(Store().GetString("zadnjo_nivo.corrupt"), std::to_string(GetParam().saved));
        EXPECT_EQ(Store().GetInt("zadnjo_nivo"), GetParam().saved);  // replaced only when the level is completed
    } else {
        EXPECT_TRUE(errors.empty());
    }
}

// How the next level follows from the saved one in a series of five: 2 gives 3; 4 gives 5, which
// wraps to 0; 7 gives 8, and 8 % 5 = 3; -5 is taken as -1, which gives 0. The last two also log an
// error, and its text is compared in full.
INSTANTIATE_TEST_SUITE_P(Table, LevelControllerSaved,
                         ::testing::Values(SavedCase{"Middle", 2, "L3", nullptr}, SavedCase{"Last", 4, "L0", nullptr},
                                           SavedCase{"ShortenedSeries", 7, "L3",
                                                     "Saved value of \"zadnjo_nivo\" (7) is beyond the 5 levels of the series; it was kept "
                                                     "under \"zadnjo_nivo.corrupt\" and level 3 as the next level is used instead."},
                                           SavedCase{"BelowMinusOne", -5, "L0",
                                                     "Saved value of \"zadnjo_nivo\" (-5) is below -1; it was kept under "
                                                     "\"zadnjo_nivo.corrupt\" and -1 is used instead."}));

TEST_F(LevelControllerTest, EveryPhaseSkippedCompletesTheLevelAtOnce) {
    WriteLevel("L1", R"({"SkipAll": true})");
    Start();
    FinishLevel();  // L0; L1 skips every phase in the same frame
    EXPECT_EQ(LevelName(), "L2");
    EXPECT_EQ(Store().GetInt("zadnjo_nivo"), 1);
    EXPECT_EQ(Store().GetInt("zadnjo_nivo_za_pokazuenje"), 3);
    EXPECT_THAT(Journal("Intro:OnSkip"), ElementsAre("Intro:OnSkip"));
    const auto infos = log.Messages(Engine::LogLevel::Info);
    EXPECT_EQ(std::count(infos.begin(), infos.end(), kReachedTheEnd), 2);
}

TEST_F(LevelControllerTest, ALevelThatEndsWithoutWaitingEverywhereStopsTheFlowInsteadOfLoopingForever) {
    // With all phases skipped a level ends during its own setup, which leads straight to the setup
    // of the next one, so control would not get back to the frame. The controller has to notice a
    // whole round within one frame and stop.
    for (const char* name : {"L0", "L1", "L2", "L3", "L4"}) WriteLevel(name, R"({"SkipAll": true})");
    Start();
    EXPECT_TRUE(log.Contains("Every level was set up again within one frame: no phase of the series waits. The level flow stops."));
    Step(3);  // nothing more happens
    // Six levels were completed before the stop, the five of the series and one more: 1 + 6 = 7.
    // Reading it after the extra steps also shows that the flow did not resume.
    EXPECT_EQ(Store().GetInt("zadnjo_nivo_za_pokazuenje"), 7);
}

TEST_F(LevelControllerTest, ASkippedPhaseKeepsItsAnalyticsOrdinal) {
    WriteLevel("L1", R"({"SkipWork": true})");
    Start();
    PlayUntilEntered("Work");
    Controller().CompletePhase();
    PlayUntilEntered("Tally");
    gJournal.clear();
    Controller().CompletePhase();  // L0 ends; L1 runs Intro, skips Work and changes to Tally
    PlayUntilEntered("Tally");
    EXPECT_EQ(LevelName(), "L1");
    // Tally keeps number 2 although Work, number 1, was skipped. The '' and -1 are what a level
    // without a special version reports. Tally of L0 was completed after the clear, yet it has no
    // PhaseCompleted here: ending the last phase of a level does not report one.
    EXPECT_THAT(Journal("Phase"), ElementsAre("PhaseStarted 1 0 Intro false '' -1", "PhaseCompleted 1 0 Intro false '' -1",
                                              "PhaseStarted 1 2 Tally false '' -1"));
    EXPECT_THAT(Journal("Work:"), ElementsAre("Work:OnPhaseReset", "Work:OnDisablePhase", "Work:OnSkip"));  // reset, never enabled
}

TEST_F(LevelControllerTest, ARestartSkipsSkipWhenRestartPhasesForTheWholePlayAndSavesNothing) {
    Start();
    PlayUntilEntered("Work");
    gJournal.clear();
    Controller().RestartLevel();
    EXPECT_TRUE(Controller().IsRestart());
    EXPECT_EQ(LevelName(), "L0");
    // Intro has SkipWhenRestart, so it is reset and disabled but its enter routine does not run.
    EXPECT_THAT(Journal("Intro:"), ElementsAre("Intro:OnPhaseReset", "Intro:OnDisablePhase", "Intro:OnSkip"));
    EXPECT_EQ(CurrentPhaseName(), "Work");
    EXPECT_FALSE(Store().HasKey("zadnjo_nivo"));
    FinishLevel();
    // The restarted play counts as a completion like a first play: it saves index 0, and the
    // restart mark is dropped before L1 is set up.
    EXPECT_EQ(Store().GetInt("zadnjo_nivo"), 0);
    EXPECT_FALSE(Controller().IsRestart());
    EXPECT_EQ(LevelName(), "L1");
    // LevelStarted is tied to entering Intro, which the restart skipped, so the first such entry
    // since the clear is the one for L1.
    EXPECT_THAT(Journal("LevelStarted"), ElementsAre("LevelStarted 1 false false ''"));  // Intro runs again
}

struct SpecialCase {
    const char* name;
    bool adReady;
    // A trailing * marks a play as special.
    std::vector<std::string> levels;  // played after L0
};
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

class LevelControllerSpecial : public LevelControllerTest, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(LevelControllerSpecial, ReplaysTheLevelOnceAsSpecialOnlyWithARewardedVideo) {
    gRewardAdReady = GetParam().adReady;
    Start();
    // L0 is finished once as a normal level before the loop, so with a video ready the first play
    // seen there is its special version.
    FinishLevel();
    std::vector<std::string> played;
    for (std::size_t i = 0; i < GetParam().levels.size(); ++i) {
        played.push_back(LevelName() + (Controller().IsSpecial() ? "*" : ""));
        if (Controller().IsSpecial()) {
            const LvlCData* data = Controller().GetLevelBlackboard().Get<LvlCData>();
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->SpecialType, "Night");
            EXPECT_EQ(Controller().GetCurrentLevelId(), "Level_0_Night");
        }
        FinishLevel();
    }
    EXPECT_EQ(played, GetParam().levels);
    // A special replay does not raise the shown number. VideoReady finishes L0, L0* and L1, which
    // gives 1 + 1 + 1 = 3; NoVideo finishes L0, L1 and L2, which gives 1 + 2 + 1 = 4.
    EXPECT_EQ(Store().GetInt("zadnjo_nivo_za_pokazuenje"), 1 + static_cast<int>(std::count_if(played.begin(), played.end(), [](const std::string& l) {
                                                                 return l.back() != '*';
                                                             })) + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelControllerSpecial,
                         ::testing::Values(SpecialCase{"VideoReady", true, {"L0*", "L1"}}, SpecialCase{"NoVideo", false, {"L1", "L2"}}));

TEST_F(LevelControllerTest, DisplayableDayCountsOnlyShownDaysAndTheContextRecordDescribesThePlay) {
    Store().SetInt("zadnjo_nivo", 3);
    FlowController& controller = Start();
    EXPECT_EQ(LevelName(), "L4");
    EXPECT_EQ(controller.GetCurrentDayIndex(), 3);
    EXPECT_EQ(controller.GetDisplayableCurrentDay(), 3);  // days: shown, hidden, shown, current
    EXPECT_EQ(controller.GetCurrentLevelId(), "Level_4");
    const LvlCData* data = controller.GetLevelBlackboard().Get<LvlCData>();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->IsSpecial());
    EXPECT_EQ(data->CurrentDayIndex, 3);
    EXPECT_EQ(data->CurrentLevelInDayIndex, 0);
    EXPECT_EQ(data->LevelCountInDay, 1);
    EXPECT_EQ(data->PhaseSubjectHolder->GetName(), "Subjects");
    // The phases look the same level up as FlowLevel; asking for its base type has to give the
    // same object.
    EXPECT_EQ(controller.GetLevelBlackboard().Get<Ombrix::Corvel::Levels::Level>(), controller.GetCurrentLevel());
    EXPECT_EQ(controller.GetLevelBlackboard().Get<Ombrix::Corvel::Levels::LevelDay>(), controller.GetCurrentDay());

    // The second run starts at L1, the second level of day 0, which gives in-day index 1 while the
    // shown day is 1.
    Store().SetInt("zadnjo_nivo", 0);
    FlowController& second = Restart();
    EXPECT_EQ(second.GetCurrentLevelInDayIndex(), 1);
    EXPECT_EQ(second.GetDisplayableCurrentDay(), 1);
}

TEST_F(LevelControllerTest, WithoutAnalyticsInTheSettingsNothingIsReported) {
    content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
    Start();
    FinishLevel();
    EXPECT_TRUE(Journal("Level").empty());
    EXPECT_TRUE(Journal("Phase").empty());
}

TEST_F(LevelControllerTest, MissingInventoryOrSeriesStopsBeforeAnyLevel) {
    content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings"})");
    Start();
    // The vector is in parentheses because the preprocessor would otherwise split the macro
    // argument at the comma between the braces.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Resources/LevelFlowSettings.json: levelSeries: missing: LevelFlowSettings needs it",
                                        "Missing level series from Level Flow Settings."}));
    EXPECT_EQ(Controller().GetCurrentLevel(), nullptr);

    std::string withoutInventory = kScene;
    // The search text must match kScene character by character, spaces included. If it is not
    // found, find returns npos and replace throws std::out_of_range.
    withoutInventory.replace(withoutInventory.find(R"({"Class": "FlowInventory"}, )"), std::string(R"({"Class": "FlowInventory"}, )").size(), "");
    content.Write("Scenes/Flow.json", withoutInventory);
    content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
    log.Clear();
    Restart();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Missing Inventory on scene. You must have an Inventory for the LevelController to properly work."});
}

// A restart asked for from inside a phase's enter replaces the running change: the old change
// does nothing more, so the new one alone decides when the phase is entered and may complete.
TEST_F(LevelControllerTest, ARestartFromInsideAPhaseChangeLeavesOneConsistentChange) {
    bool restarted = false;
    gOnJournal = [&](const std::string& entry) {
        // The callback runs inside Work's enter routine, while the old change is still under way.
        // The flag is needed because the restart enters Work again and writes the same entry,
        // which would set off another restart.
        if (entry == "Work:OnEnter done" && !restarted) {
            restarted = true;
            Controller().RestartLevel();
        }
    };
    Start();
    for (int i = 0; i < 100 && !restarted; ++i) Step();
    ASSERT_TRUE(restarted);
    auto* work = dynamic_cast<LevelPhase*>(Controller().GetCurrentPhase());
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(CurrentPhaseName(), "Work");
    EXPECT_TRUE(Controller().IsTriggeringLevelPhase()) << "the restart's own change is still entering Work";
    EXPECT_FALSE(work->GetHasEnteredPhase()) << "the old change does not mark the phase entered";
    log.Clear();
    Controller().CompletePhase();
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u) << "too eager: refused";
    EXPECT_EQ(CurrentPhaseName(), "Work");

    PlayUntilEntered("Work");
    // The first entry is the one that set off the restart; the second comes from the restart's own
    // change.
    EXPECT_EQ(Journal("Work:OnEnter done").size(), 2u) << "one enter per change";
    Controller().CompletePhase();
    PlayUntilEntered("Tally");
    EXPECT_TRUE(Controller().IsRestart());
}

// A level file that does not load is skipped when its turn comes, with one error naming it; the
// next level is played and the save that points at it no longer stops the game.
struct BrokenLevel {
    const char* name;
    const char* text;  // null: the file is deleted
};
void PrintTo(const BrokenLevel& b, std::ostream* os) { *os << b.name; }

class LevelControllerBrokenLevel : public LevelControllerTest, public ::testing::WithParamInterface<BrokenLevel> {
protected:
    // A null text removes the file, so a missing file goes through the same checks as a damaged
    // one. Call it before Start loads the content.
    void Break(const std::string& level) {
        const auto file = content.Root() / "Resources" / "Levels" / (level + ".json");
        if (GetParam().text == nullptr) std::filesystem::remove(file);
        else content.Write("Resources/Levels/" + level + ".json", GetParam().text);
    }
    // Matches a part of the message, so further errors logged for the same broken file do not
    // disturb the count.
    std::size_t ErrorsContaining(const std::string& part) {
        const auto errors = log.Messages(Engine::LogLevel::Error);
        return static_cast<std::size_t>(std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; }));
    }
};

TEST_P(LevelControllerBrokenLevel, IsSkippedWithOneErrorAndTheNextLevelIsPlayed) {
    Break("L1");
    Store().SetInt("zadnjo_nivo", 0);  // the save points at the broken level
    Start();
    EXPECT_EQ(LevelName(), "L2");
    EXPECT_EQ(ErrorsContaining("Level 'Levels/L1' did not load; it is skipped."), 1u);
    // The four finishes play L2, L3, L4 and L0.
    FinishLevel();
    FinishLevel();
    FinishLevel();
    FinishLevel();  // L4, then round to L0, L1 skipped again without a second error
    EXPECT_EQ(LevelName(), "L2");
    EXPECT_EQ(ErrorsContaining("did not load; it is skipped."), 1u);
}

TEST_P(LevelControllerBrokenLevel, ASeriesWithNoPlayableLevelStartsNothing) {
    for (const char* level : {"L0", "L1", "L2", "L3", "L4"}) Break(level);
    Start();
    EXPECT_EQ(Controller().GetCurrentLevel(), nullptr);
    EXPECT_EQ(ErrorsContaining("No level of the series Series can be played; nothing is started."), 1u);
    Step(3);
    EXPECT_FALSE(Store().HasKey("zadnjo_nivo"));
}

// The texts fail in different ways: no JSON at all, valid JSON of the wrong shape, a class that is
// unknown or not a level, and no file. The lambda makes the case name part of the test name, so
// names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, LevelControllerBrokenLevel,
                         ::testing::Values(BrokenLevel{"Empty", ""}, BrokenLevel{"Truncated", R"({"Class": "FlowLe)"},
                                           BrokenLevel{"NotJson", "level one"}, BrokenLevel{"WrongClass", R"({"Class": "LevelSeries"})"},
                                           BrokenLevel{"UnknownClass", R"({"Class": "NoSuchLevel"})"},
                                           BrokenLevel{"NoClass", R"({"SkipAll": true})"}, BrokenLevel{"Array", "[]"},
                                           BrokenLevel{"Null", "null"}, BrokenLevel{"Deleted", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
