#pragma once
#include <functional>
#include <string>
#include <vector>

#include "Corvel/Ads/AdsManager.h"
#include "Corvel/Analytics/AnalyticsManager.h"
#include "Corvel/Inventory/Inventory.h"
#include "Corvel/Levels/InstantPhase.h"
#include "Corvel/Levels/LevelController.h"
#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Transitions/ITransition.h"

// A small level flow for tests: four phases below a controller, phase components with each
// timing, and services that record what reaches them. Everything is written to one journal.
namespace FlowTests {

extern std::vector<std::string> gJournal;
extern bool gRewardAdReady;
// Called with each journal entry as it is written, so a test can act inside a hook.
extern std::function<void(const std::string&)> gOnJournal;

class FlowLevel : public Ombrix::Corvel::Levels::Level {
public:
    bool SkipAll = false;
    bool SkipWork = false;
};

class FlowInventory : public Ombrix::Corvel::Inventory::Inventory<FlowInventory> {
public:
    std::unique_ptr<Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy> GetUpgradeStrategy() override;
};

class FlowController : public Ombrix::Corvel::Levels::LevelController<FlowController, FlowLevel, FlowInventory> {};

class FlowAnalytics : public Ombrix::Corvel::Analytics::AnalyticsManager {
public:
    void ReportLevelStarted(int level, bool isRestart, bool isSpecial, const std::string& specialType) override;
    void ReportLevelCompleted(int level, bool isRestart, bool isSpecial, const std::string& specialType) override;
    void ReportPhaseStarted(int level, int phaseId, const std::string& phaseName, bool isSpecial, const std::string& specialType,
                            int specialId) override;
    void ReportPhaseCompleted(int level, int phaseId, const std::string& phaseName, bool isSpecial, const std::string& specialType,
                              int specialId) override;
};

class FlowAds : public Ombrix::Corvel::Ads::AdsManager {
public:
    bool IsInterstitialAdReady() override { return false; }
    bool IsRewardAdReady() override { return gRewardAdReady; }
    void ShowInterstitialAd(const std::string&, std::function<void()>) override {}
    void ShowRewardingAd(const std::string&, std::function<void(bool)>) override {}
};

class FlowTransition : public Ombrix::Corvel::Transitions::ITransition {
public:
    double Seconds = 0.0;
    Engine::Routine GetTransitionRoutine() override;
};

// Journals the hooks of a timed phase; skips itself on levels marked SkipAll.
class JournaledPhase : public Ombrix::Corvel::Levels::LevelPhase {
public:
    double EnterSeconds = 0.0;

    void InjectFromBB() override;
    bool ShouldSkipPhase() override;
    void OnSkip() override { Note("OnSkip"); }
    void OnEnablePhase() override { Note("OnEnablePhase"); }
    void OnDisablePhase() override { Note("OnDisablePhase"); }
    void OnPhaseReset() override { Note("OnPhaseReset"); }
    Engine::Routine OnEnter() override;
    Engine::Routine OnExit() override;

protected:
    void Note(const std::string& what) const;
    FlowLevel* level = nullptr;
};

// Timed; the scene makes it auto-completing and skipped on restarts.
class IntroPhase : public JournaledPhase {};
// Timed; also skipped on levels marked SkipWork.
class WorkPhase : public JournaledPhase {
public:
    bool ShouldSkipPhase() override;
};
class TallyPhase : public JournaledPhase {};

class CountPhase : public Ombrix::Corvel::Levels::InstantPhase {
public:
    void OnAction() override;
    bool ShouldSkipPhase() override;
};

// Journals its object being switched on and off.
class SwitchRecorder : public Engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace FlowTests
