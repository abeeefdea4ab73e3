/*
 * Turns a run of the level flow into a list of strings that tests can compare. Phase hooks,
 * analytics calls, transitions and enable switches go through Report, which appends to gJournal
 * and then calls gOnJournal, so the order of entries is the order of the calls. Phases read
 * FlowLevel from the blackboard to decide whether they are skipped. The registrations at the end
 * connect these classes and their fields to the names used in scene and level JSON.
 */
#include "Tests/Corvel/Levels/FlowScene.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace FlowTests {

std::vector<std::string> gJournal;
bool gRewardAdReady = false;
std::function<void(const std::string&)> gOnJournal;

namespace {
std::string Flag(bool b) { return b ? "true" : "false"; }
// The entry is stored before the callback runs, so a callback sees it in gJournal and may cause
// further entries; those land after it.
void Report(const std::string& what) {
    gJournal.push_back(what);
    if (gOnJournal) gOnJournal(what);
}
}  // namespace

std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> FlowInventory::GetUpgradeStrategy() {
    struct Nothing : Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy {
        std::vector<std::shared_ptr<Ombrix::Corvel::Inventory::IInventoryItem>> GetItemsToUnlockOnUpdate(int) override { return {}; }
    };
    return std::make_unique<Nothing>();
}

void FlowAnalytics::ReportLevelStarted(int level, bool isRestart, bool isSpecial, const std::string& specialType) {
    // The quotes keep an empty special type visible: level 1 without one gives LevelStarted 1
    // false false ''.
    Report("LevelStarted " + std::to_string(level) + " " + Flag(isRestart) + " " + Flag(isSpecial) + " '" + specialType + "'");
}
void FlowAnalytics::ReportLevelCompleted(int level, bool isRestart, bool isSpecial, const std::string& specialType) {
    Report("LevelCompleted " + std::to_string(level) + " " + Flag(isRestart) + " " + Flag(isSpecial) + " '" + specialType + "'");
}
void FlowAnalytics::ReportPhaseStarted(int level, int phaseId, const std::string& phaseName, bool isSpecial,
                                       const std::string& specialType, int specialId) {
    Report("PhaseStarted " + std::to_string(level) + " " + std::to_string(phaseId) + " " + phaseName + " " + Flag(isSpecial) + " '" +
           specialType + "' " + std::to_string(specialId));
}
void FlowAnalytics::ReportPhaseCompleted(int level, int phaseId, const std::string& phaseName, bool isSpecial,
                                         const std::string& specialType, int specialId) {
    Report("PhaseCompleted " + std::to_string(level) + " " + std::to_string(phaseId) + " " + phaseName + " " + Flag(isSpecial) +
           " '" + specialType + "' " + std::to_string(specialId));
}

Engine::Routine FlowTransition::GetTransitionRoutine() {
    Report("Transition:start");
    co_await Engine::WaitForSeconds{Seconds};
    Report("Transition:end");
}

// ShouldSkipPhase reads this cached pointer, so injection has to come first. Without a blackboard
// the pointer is null and the phase is not skipped.
void JournaledPhase::InjectFromBB() { level = GetBB() ? GetBB()->Get<FlowLevel>() : nullptr; }
bool JournaledPhase::ShouldSkipPhase() { return level != nullptr && level->SkipAll; }
void JournaledPhase::Note(const std::string& what) const { Report(GetSceneObject()->GetName() + ":" + what); }

Engine::Routine JournaledPhase::OnEnter() {
    Note("OnEnter");
    // With zero seconds nothing is awaited here, so both entries come in one go; Intro relies on
    // this to finish in the start frame.
    if (EnterSeconds > 0.0) co_await Engine::WaitForSeconds{EnterSeconds};
    Note("OnEnter done");
}

Engine::Routine JournaledPhase::OnExit() {
    Note("OnExit");
    // Makes the function a coroutine although it has nothing to wait for.
    co_return;
}

bool WorkPhase::ShouldSkipPhase() { return JournaledPhase::ShouldSkipPhase() || (level != nullptr && level->SkipWork); }

void CountPhase::OnAction() { Report(GetSceneObject()->GetName() + ":OnAction"); }
bool CountPhase::ShouldSkipPhase() {
    // CountPhase is not a JournaledPhase and has no cached level, so it looks the level up on each
    // call.
    const FlowLevel* level = GetBB() ? GetBB()->Get<FlowLevel>() : nullptr;
    return level != nullptr && level->SkipAll;
}

void SwitchRecorder::OnEnable() { Report(GetSceneObject()->GetName() + ":on"); }
void SwitchRecorder::OnDisable() { Report(GetSceneObject()->GetName() + ":off"); }

}  // namespace FlowTests

using namespace FlowTests;
ENGINE_CONTENT_TYPE(FlowLevel) {
    type.Base<Ombrix::Corvel::Levels::Level>().Field("SkipAll", &FlowLevel::SkipAll).Field("SkipWork", &FlowLevel::SkipWork);
}
ENGINE_CONTENT_TYPE(FlowInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<FlowInventory>>(); }
ENGINE_CONTENT_TYPE(FlowController) {
    type.Base<Ombrix::Corvel::Levels::LevelController<FlowController, FlowLevel, FlowInventory>>();
}
ENGINE_CONTENT_TYPE(FlowAnalytics) { type.Base<Ombrix::Corvel::Analytics::AnalyticsManager>(); }
ENGINE_CONTENT_TYPE(FlowAds) { type.Base<Ombrix::Corvel::Ads::AdsManager>(); }
ENGINE_CONTENT_TYPE(FlowTransition) { type.Base<Ombrix::Corvel::Transitions::ITransition>().Field("Seconds", &FlowTransition::Seconds); }
// EnterSeconds is registered on this base alone; Work's 0.3 in the scene reaches it through the
// Base link of the derived type.
ENGINE_CONTENT_TYPE(JournaledPhase) {
    type.Base<Ombrix::Corvel::Levels::LevelPhase>().Abstract().Field("EnterSeconds", &JournaledPhase::EnterSeconds);
}
ENGINE_CONTENT_TYPE(IntroPhase) { type.Base<JournaledPhase>(); }
ENGINE_CONTENT_TYPE(WorkPhase) { type.Base<JournaledPhase>(); }
ENGINE_CONTENT_TYPE(TallyPhase) { type.Base<JournaledPhase>(); }
ENGINE_CONTENT_TYPE(CountPhase) { type.Base<Ombrix::Corvel::Levels::InstantPhase>(); }
ENGINE_CONTENT_TYPE(SwitchRecorder) { type.Base<Engine::Component>(); }
