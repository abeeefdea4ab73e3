/*
 * Drives play as a loop: OnStart picks a level, SetupLevel fills the blackboard and resets the
 * phases, and TriggerNextPhase walks the list to the next phase that is not skipped. An
 * InstantPhase acts and completes inside that call, while a LevelPhase is entered by a coroutine
 * that first exits the previous one. Past the last phase, CompleteLevel saves progress and calls
 * SetupLevel again. A flag refuses completion while a change runs, and a generation counter ends a
 * coroutine that a newer set-up has overtaken.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/Ads/AdsManager.h"
#include "Corvel/Analytics/AnalyticsManager.h"
#include "Corvel/Inventory/InventorySettings.h"
#include "Corvel/Levels/BasePhase.h"
#include "Corvel/Levels/ILevelController.h"
#include "Corvel/Levels/InstantPhase.h"
#include "Corvel/Levels/LevelEndDestroyable.h"
#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/LevelPhase.h"
#include "Corvel/Levels/LvlCData.h"
#include "Corvel/Levels/PhaseComponent.h"
#include "Corvel/Levels/PhaseComponentRegistry.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/ObjectCloner.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/DebugValues.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Corvel/UI/LevelPhaseProgress.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/BB/BlackboardPopulator.h"
#include "Kerno/GeneralUtils.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Corvel::Levels {

// Runs a level as the sequence of phases below it in the scene: sets a level up, changes phase
// with the transitions, skips what the level or a restart marks, reports analytics, saves the
// completed level through the inventory and sets up the next one. The controller and its phases
// stay for the whole run; each level set-up resets the phases and refills the blackboard.
template <class TLevelController, class TLevel, class TInventory>
class LevelController : public Kerno::SingletonBehaviour<TLevelController>, public ILevelController {
    using Base = Kerno::SingletonBehaviour<TLevelController>;

public:
    // Parent of the level's subject models.
    Engine::Ref<Engine::SceneObject> PhaseSubjectHolder;
    // Entering these phases reports the level start and completion.
    Engine::Ref<LevelPhase> LevelStartedEventPhase;
    // When this is the same phase as LevelStartedEventPhase, only the start is reported, as that
    // comparison comes first.
    Engine::Ref<LevelPhase> LevelCompletedEventPhase;
    // Optional: the row of phase markers.
    Engine::Ref<UI::LevelPhaseProgress> LevelPhaseProgress;

    // ILevelController
    Engine::SceneObject* InstantiateSubjectObject(const Engine::SceneObject& templateObject) override {
        Engine::SceneObject* copy = Engine::ObjectCloner::Instantiate(templateObject, nullptr, true);
        if (copy != nullptr) PlaceSubject(*copy);
        return copy;
    }
    void PlaceSubject(Engine::SceneObject& instance) override {
        // Without a holder the object stays where it is, with no parent set here.
        if (Engine::SceneObject* holder = PhaseSubjectHolder.Get()) {
            // Position is restored in world space and scale in local space, the same pair that
            // OnCreate recorded. The holder's rotation is not touched.
            holder->GetTransform()->SetPosition(startingPhaseSubjectHolderPosition);
            holder->GetTransform()->SetLocalScale(startingPhaseSubjectHolderLocalScale);
            instance.SetParent(holder, false);
        }
    }
    Kerno::BB::Blackboard& GetLevelBlackboard() override { return blackboard; }

    int GetCurrentGlobalLevelIndex() const override {
        const LevelSeries* series = Series();
        return series ? series->GetGlobalLevelIndex(currentLevel.Get()) : -1;
    }
    int GetDisplayableCurrentDay() const override {
        const LevelSeries* series = Series();
        if (series == nullptr) return 1;
        const int day = series->GetDayIndex(GetCurrentGlobalLevelIndex());
        // Counts from 1 and adds one for each earlier day that is shown. With day 1 hidden, day
        // index 2 gives 2: day 0 counts, day 1 does not. A negative day index skips the loop and
        // gives 1.
        int shown = 1;
        for (int d = 0; d < day; ++d) {
            if (!series->Days[static_cast<std::size_t>(d)].DontShowDayUI) ++shown;
        }
        return shown;
    }
    int GetDisplayableCurrentLevel() const override {
        TInventory* inventory = TInventory::Instance();
        // Comes from the saved progress and not from the level being played, so a special play or
        // a replay does not change it by itself.
        return inventory ? inventory->ReadLastCompletedUserViewableLevelNumber() : 1;
    }
    int GetCurrentLevelInDayIndex() const override {
        const LevelSeries* series = Series();
        return series ? series->GetLevelIndexInDay(GetCurrentGlobalLevelIndex()) : 0;
    }
    int GetCurrentDayIndex() const override {
        const LevelSeries* series = Series();
        if (series == nullptr) return -1;
        // Matches by address, so the result is -1 when currentDay is null or is not an element of
        // the present series' Days.
        for (std::size_t d = 0; d < series->Days.size(); ++d) {
            if (&series->Days[d] == currentDay) return static_cast<int>(d);
        }
        return -1;
    }
    BasePhase* GetCurrentPhase() const override {
        return currentPhaseIndex >= 0 && currentPhaseIndex < PhaseCount() ? allPhases[static_cast<std::size_t>(currentPhaseIndex)].Get()
                                                                           : nullptr;
    }
    std::string GetCurrentLevelId() const override {
        const TLevel* level = currentLevel.Get();
        return level ? level->GetLevelId(GetCurrentGlobalLevelIndex(), isSpecial) : std::string();
    }
    void LoadLevel(const Level* level, bool special) override {
        const LevelSeries* series = Series();
        SetupLevel(series ? series->GetGlobalLevelIndex(level) : -1, special, false);
    }
    // Passes special as false, so restarting during a special play sets up the ordinary version of
    // the level.
    void RestartLevel() override { SetupLevel(GetCurrentGlobalLevelIndex(), false, true); }

    void CompletePhase() override {
        // currentPhaseIndex already names the incoming phase while a change runs, so accepting the
        // call would move on past a phase that has not finished entering.
        if (isTriggeringLevelPhase) {
            BasePhase* current = GetCurrentPhase();
            Engine::Log::Warning("You are trying to complete a phase while a transition (to phase " +
                                     (current ? current->GetSceneObject()->GetName() : std::string()) +
                                     ") is happening. Too eager on the complete trigger? :)",
                                 this);
            return;
        }
        // The restart flag is passed on at each step, so SkipWhenRestart holds for every phase of
        // the level and not just the first.
        TriggerNextPhase(isRestart, true);
    }

    void CompleteLevel(bool checkSpecial) override {
        ++completedLevels_;
        // Read before SetupLevel replaces currentLevel.
        const int index = GetCurrentGlobalLevelIndex();
        TInventory* inventory = TInventory::Instance();
        // A special play leaves the saved index as it is.
        if (!isSpecial && inventory != nullptr) {
            inventory->SaveLastCompletedLevelIndex(index);
            Engine::Log::Info("Saved level index " + std::to_string(index) + " as the last completed level", this);
        }
        const TLevel* level = currentLevel.Get();
        // The isSpecial test ends the repetition: level 4 is followed by its special play, and
        // completing that leads on to the next level. Without a ready reward ad the special play
        // is passed over.
        if (checkSpecial && level != nullptr && level->SpecialAfterLevel && !isSpecial && IsRewardAdReady()) {
            SetupLevel(index, true, false);
            return;
        }
        SetupLevel(GetIndexOfNextLevel(), false, false);
    }

    // The controller's own operations.
    int GetIndexOfNextLevel() const {
        const LevelSeries* series = Series();
        return series ? series->GetGlobalNextLevelIndex(currentLevel.Get()) : 0;
    }

    // Plays `levelSeries` from now on; the current level keeps going when it is in that series.
    void OverrideLevelSeries(std::shared_ptr<LevelSeries> levelSeries) {
        if (settings == nullptr) return;
        settings->OverrideLevelSeries(std::move(levelSeries));
        const LevelSeries* series = Series();
        const int index = series ? series->GetGlobalLevelIndex(currentLevel.Get()) : -1;
        // Refreshes the level and day on the blackboard without resetting phases, so play goes on.
        // If the new series lacks the current level, currentLevel and currentDay keep their old
        // values until the next set-up.
        if (index >= 0) SetLevelDataToBB(index);
    }

    void SetupLevel(int levelToLoadIndex, bool special, bool restart) {
        // Tested before anything changes, so a refused set-up leaves the running state as it was.
        if (!GuardSetupChain()) return;
        // A set-up during a phase change cancels the change: its phase is reset below anyway. A
        // change that asked for this set-up itself runs on until it returns here; the new
        // generation makes it stop at its next step.
        ++phaseChangeGeneration_;
        if (isTriggeringLevelPhase) {
            phaseChange_.Stop();
            isTriggeringLevelPhase = false;
        }
        for (LevelEndDestroyable* mark : Kerno::GeneralUtils::FindObjectsOfTypeAll<LevelEndDestroyable>()) {
            Engine::Destroy(mark->GetSceneObject());
        }
        // Must come before the level, the day and the context are added below, since a reset after
        // that would drop them again.
        if (Kerno::BB::BlackboardPopulator* populator = Kerno::BB::BlackboardPopulator::Instance()) {
            populator->InitializeBlackboard(blackboard);
        } else {
            blackboard.ResetBlackboard();
        }
        // Both flags are set before the level is looked up, because GetCurrentLevelId and the
        // phases' skip rules depend on them.
        isSpecial = special;
        isRestart = restart;
        // May move on to a later level, so the code below must use the updated index and not the
        // one the caller asked for.
        levelToLoadIndex = FirstPlayableLevel(levelToLoadIndex);
        if (levelToLoadIndex < 0 || !SetLevelDataToBB(levelToLoadIndex)) return;
        Engine::DebugValues::Set("Level", GetCurrentLevelId());
        const TLevel* level = currentLevel.Get();
        // Logs count from one: index 4 is shown as level 5.
        Engine::Log::Info("Level " + std::to_string(levelToLoadIndex + 1) + " of " + std::to_string(Series()->LevelCount()) +
                              " set up: " + level->GetPath() + " (day " + std::to_string(GetCurrentDayIndex() + 1) +
                              (special ? ", special " + level->SpecialType : std::string()) + (restart ? ", restart" : "") + ")",
                          this);
        // The controller owns the context while the blackboard receives a raw pointer, so the old
        // context is freed only after the blackboard has been prepared anew.
        levelContext_ = std::make_unique<LvlCData>(
            PhaseSubjectHolder.Get(), isSpecial ? std::optional<std::string>(level->SpecialType) : std::nullopt,
            this->GetTransform(), GetCurrentDayIndex(), GetCurrentLevelInDayIndex(), static_cast<int>(currentDay->Levels.size()));
        blackboard.Add(levelContext_.get());
        // Runs with level, day and context on the blackboard but before the phases are reset, so
        // anything a game adds here is present when they inject.
        OnSetupLevel();
        // Can lead straight into another SetupLevel when the phases all finish at once. The outer
        // call then returns here last, and stopping the pending unload before starting one leaves
        // a single routine waiting.
        ResetLevel(isRestart);
        // The previous level's objects go at the end of this frame: what only they held is
        // released on the next one, after the new level has taken what it uses.
        unloadAfterSetup_.Stop();
        unloadAfterSetup_ = this->StartRoutine(UnloadUnusedAssetsNextFrame());
    }

    void ResetLevel(bool restart) {
        // With both at -1, the first trigger begins at phase 0 and the first timed phase has no
        // previous one to exit.
        currentPhaseIndex = -1;
        lastLevelPhaseIndex = -1;
        PhaseComponentRegistry& registry = PhaseComponentRegistry::Instance();
        std::vector<LevelPhase*> timedPhases;
        for (const auto& ref : allPhases) {
            BasePhase* phase = ref.Get();
            // A destroyed phase gives a null pointer, which fails both casts and is passed over.
            if (auto* timed = dynamic_cast<LevelPhase*>(phase)) {
                for (PhaseComponent* c : registry.GetComponentsForPhase(*timed)) c->OnLevelReset();
                timed->ResetPhase();
                timed->Disable();
                // Only the progress row omits phases that are left out; they are still reset and
                // disabled above. Phases skipped by their own rules stay in the row, since those
                // rules are not asked here.
                if (!IsPhaseLeftOut(*timed)) timedPhases.push_back(timed);
            } else if (auto* instant = dynamic_cast<InstantPhase*>(phase)) {
                instant->ResetPhase();
            }
        }
        // The row must know its phases before the trigger below, because a phase change marks its
        // current phase on it.
        if (UI::LevelPhaseProgress* row = LevelPhaseProgress.Get()) row->Setup(timedPhases, restart);
        TriggerNextPhase(restart, true);
    }

    void TriggerNextPhase(bool restart, bool checkSpecial) {
        // Searches from the phase after the current one. With index 1 current and phase 2 skipped,
        // the loop stops at 3, logged as the fourth phase.
        int i = currentPhaseIndex + 1;
        for (; i < PhaseCount(); ++i) {
            BasePhase* phase = PhaseAt(i);
            if (phase == nullptr) continue;
            // A phase left out of this kind of level has no subject to put into shape.
            const bool leftOut = IsPhaseLeftOut(*phase);
            // A phase that is left out is not asked, so its ShouldSkip, which injects from the
            // blackboard, does not run.
            if (!leftOut && !phase->ShouldSkip(restart)) break;
            Engine::Log::Info("Phase " + phase->GetSceneObject()->GetName() + " skipped", this);
            if (!leftOut) phase->OnSkip();
        }
        // An empty list also satisfies the end test below; returning here keeps a controller
        // without phases from completing level after level.
        if (allPhases.empty()) return;
        if (i >= PhaseCount()) {
            Engine::Log::Info("Reached the end, gonna start next level", this);
            CompleteLevel(checkSpecial);
            return;
        }
        // Set before PerformAction, which calls CompletePhase and so comes back into this method.
        // With the old index still in place, the same phase would be found again.
        currentPhaseIndex = i;
        BasePhase* phase = PhaseAt(i);
        Engine::DebugValues::Set("Phase", phase->GetSceneObject()->GetName());
        Engine::Log::Info("Phase " + phase->GetSceneObject()->GetName() + " (" + std::to_string(i + 1) + " of " +
                              std::to_string(PhaseCount()) + ")",
                          this);
        if (auto* instant = dynamic_cast<InstantPhase*>(phase)) {
            instant->PerformAction();
            // lastLevelPhaseIndex is left alone, so the next timed phase still exits the last
            // timed one.
            return;
        }
        auto* next = dynamic_cast<LevelPhase*>(phase);
        if (next == nullptr) {
            Engine::Log::Error("CRITICAL -- Unknown phase type " + Engine::TypeRegistry::NameOf(*phase), this);
            return;
        }
        LevelPhase* previous = nullptr;
        // Uses the last entered timed phase and not the preceding index: with timed phases 0 and 2
        // around instant phase 1, entering 2 exits 0.
        if (lastLevelPhaseIndex != -1) {
            previous = dynamic_cast<LevelPhase*>(PhaseAt(lastLevelPhaseIndex));
            // After this error the change still goes ahead, without an exit step.
            if (previous == nullptr) {
                Engine::Log::Error("Phase index#" + std::to_string(lastLevelPhaseIndex) +
                                       " is supposed to be a LevelPhase but it is not. You are doing something wrong in the "
                                       "framework of Corvel. If you are reading this and you are not Dorrel, call Dorrel.",
                                   this);
            }
        }
        // The handle is kept so that SetupLevel can stop a change that is waiting.
        phaseChange_ = this->StartRoutine(TriggerLevelPhaseRoutine(next, previous));
    }

    // State for phases, tests and the debug tools.
    TLevel* GetCurrentLevel() const { return currentLevel.Get(); }
    const LevelDay* GetCurrentDay() const { return currentDay; }
    bool IsSpecial() const { return isSpecial; }
    bool IsRestart() const { return isRestart; }
    bool IsTriggeringLevelPhase() const { return isTriggeringLevelPhase; }
    int GetCurrentPhaseIndex() const { return currentPhaseIndex; }
    int GetLastLevelPhaseIndex() const { return lastLevelPhaseIndex; }
    // Levels played to their end since the controller was made (special ones included).
    int GetCompletedLevelCount() const { return completedLevels_; }
    const std::vector<Engine::Ref<BasePhase>>& GetAllPhases() const { return allPhases; }

    // Analytics values.
    int GetLevelIndexForAnalytics() const { return GetCurrentGlobalLevelIndex(); }
    // The phase's ordinal among the reporting timed phases, skipped ones included.
    int GetPhaseIdForAnalytics(int index) const {
        // With reporting timed phases at 0 and 2 and an instant phase at 1, index 2 gives id 1.
        // The result is -1 when no reporting phase has come up to that index.
        int id = -1;
        for (int i = 0; i <= index && i < PhaseCount(); ++i) {
            const auto* timed = dynamic_cast<const LevelPhase*>(PhaseAt(i));
            if (timed != nullptr && timed->SendPhaseAnalyticsEvents) ++id;
        }
        return id;
    }
    std::string GetPhaseNameForAnalytics(int index) const {
        const BasePhase* phase = PhaseAt(index);
        return phase ? phase->GetSceneObject()->GetName() : std::string();
    }
    // Gives the ordinal of the latest level, up to the current one, that offers this special type.
    // If levels 1 and 3 offer it, current level 3 gives 1, level 2 gives 0 and level 0 gives -1.
    int GetSpecialLevelIdForAnalytics(const std::string& specialLevelType) const {
        const int current = GetCurrentGlobalLevelIndex();
        const LevelSeries* series = Series();
        if (current < 0 || series == nullptr) return -1;
        int id = -1;
        for (int i = 0; i <= current && i < series->LevelCount(); ++i) {
            const Level* level = series->GetLevel(i);
            if (level != nullptr && level->SpecialAfterLevel && level->SpecialType == specialLevelType) ++id;
        }
        return id;
    }

    // Describes only the references set in the scene; the phase list and the other run state are
    // built by OnCreate and the set-ups.
    static void DescribeType(Engine::TypeBuilder<LevelController>& type) {
        type.template Base<Base>()
            .Abstract()
            .Field("PhaseSubjectHolder", &LevelController::PhaseSubjectHolder)
            .Field("LevelStartedEventPhase", &LevelController::LevelStartedEventPhase)
            .Field("LevelCompletedEventPhase", &LevelController::LevelCompletedEventPhase)
            .Field("LevelPhaseProgress", &LevelController::LevelPhaseProgress);
    }

protected:
    // The game's rule for phases that do not belong to the current kind of level (the phase row
    // leaves them out too); phases' own skip rules come on top.
    virtual bool IsPhaseLeftOut(const BasePhase&) const { return false; }

    void OnCreate() override {
        Base::OnCreate();
        // A duplicate controller returns before the wiring, so it gives its blackboard and itself
        // to no phase.
        if (this->IsDuplicate()) return;
        settings = LevelFlowSettings::GlobalInstance();
        isAnalyticsEnabled = settings != nullptr && settings->sendAnalyticsEvents;
        allPhases.clear();
        // The order in which the search returns the phases is the order of play, as the list is
        // later walked by index.
        for (BasePhase* phase : this->GetSceneObject()->template GetComponentsInChildren<BasePhase>(false)) {
            // Phases get raw pointers to this controller and its blackboard member, so neither may
            // be used once the controller is gone.
            phase->SetBB(&blackboard);
            phase->SetLvlC(this);
            allPhases.emplace_back(phase);
        }
        // Recorded once, so each PlaceSubject returns to the same placement whatever a phase did
        // to the holder.
        if (Engine::SceneObject* holder = PhaseSubjectHolder.Get()) {
            startingPhaseSubjectHolderPosition = holder->GetTransform()->GetPosition();
            startingPhaseSubjectHolderLocalScale = holder->GetTransform()->GetLocalScale();
        }
    }

    void OnStart() override {
        if (this->IsDuplicate()) return;
        TInventory* inventory = TInventory::Instance();
        if (inventory == nullptr) {
            Engine::Log::Error("Missing Inventory on scene. You must have an Inventory for the LevelController to properly work.", this);
            return;
        }
        const LevelSeries* series = Series();
        if (series == nullptr) {
            Engine::Log::Error("Missing level series from Level Flow Settings.", this);
            return;
        }
        // Without levels there is no index to set up, so the flow ends here with an error.
        if (series->LevelCount() == 0) {
            Engine::Log::Error("The level series " + series->GetName() + " has no levels.", this);
            return;
        }
        const int lastCompleted = inventory->ReadLastCompletedLevelLevelIndex();
        const int next = series->GetGlobalNextLevelIndex(lastCompleted);
        // Indices end at LevelCount() - 1: with 10 levels a stored 9 is valid and a stored 10 is
        // reported. The report only records the problem; the next index has already been worked
        // out.
        if (lastCompleted >= series->LevelCount()) {
            inventory->ReportCorruptValue(Inventory::InventorySettings::KeyLastCompletedLevelIndex,
                                          "(" + std::to_string(lastCompleted) + ") is beyond the " +
                                              std::to_string(series->LevelCount()) + " levels of the series",
                                          "level " + std::to_string(next) + " as the next level");
        }
        SetupLevel(next, false, false);
    }

    virtual void OnSetupLevel() {}
    // A frame after each set-up, once the previous level's unused assets are released.
    virtual void OnUnusedAssetsUnloaded() {}
    // Runs once the next phase is enabled and before its transition. The first argument is null
    // when no timed phase came before.
    virtual void BeforePhaseTransitionStart(LevelPhase* /*currentPhase*/, LevelPhase* /*nextPhase*/) {}
    // Runs before the previous phase is disabled, so both phases can still be enabled here.
    virtual void AfterPhaseTransitionEnd() {}

    // Shared with the phases by pointer, so it has to stay the same object for as long as they use
    // it.
    Kerno::BB::Blackboard blackboard;
    LevelFlowSettings* settings = nullptr;

private:
    // Looked up on each call, so an override of the series takes effect at once. Null without
    // settings, which callers must handle.
    const LevelSeries* Series() const { return settings ? settings->GetLevelSeries() : nullptr; }
    int PhaseCount() const { return static_cast<int>(allPhases.size()); }
    // Null for an index outside the list as well as for a phase that has been destroyed.
    BasePhase* PhaseAt(int index) const {
        return index >= 0 && index < PhaseCount() ? allPhases[static_cast<std::size_t>(index)].Get() : nullptr;
    }

    bool IsRewardAdReady() const {
        // A missing ads manager counts as no ad ready, so CompleteLevel then goes straight to the
        // next level.
        Ads::AdsManager* ads = Ads::AdsManager::Instance();
        return ads != nullptr && ads->IsRewardAdReady();
    }

    // Levels whose phases all finish without waiting a frame would set each other up forever;
    // once every level of the series has been set up within one frame the flow stops.
    bool GuardSetupChain() {
        const std::uint64_t frame = Engine::Runtime::Current().GetTime().frameCount;
        // The count covers a single frame; the first set-up in a later frame starts again from
        // zero.
        if (frame != setupFrame_) {
            setupFrame_ = frame;
            setupsThisFrame_ = 0;
        }
        const LevelSeries* series = Series();
        // Allows one set-up per level plus the one that began the chain. With 3 levels, four
        // set-ups in a frame pass and the fifth is refused.
        const int limit = (series ? series->LevelCount() : 0) + 1;
        if (++setupsThisFrame_ > limit) {
            Engine::Log::Error("Every level was set up again within one frame: no phase of the series waits. The level flow stops.", this);
            return false;
        }
        return true;
    }

    // The level at `index`, or the first after it (wrapping) that loaded as a TLevel; a level that
    // did not load is skipped with one error for the run. -1 when none can be played.
    int FirstPlayableLevel(int index) {
        const LevelSeries* series = Series();
        const int count = series ? series->LevelCount() : 0;
        // A missing or empty series gives -1 without a log line here, unlike an index out of
        // range.
        if (count == 0) return -1;
        if (index < 0 || index >= count) {
            Engine::Log::Error("Level index " + std::to_string(index) + " is outside the " + std::to_string(count) +
                                   " levels of the series; nothing is set up.",
                               this);
            return -1;
        }
        for (int k = 0; k < count; ++k) {
            // Wraps past the end: with 5 levels and index 4, the order is 4, 0, 1, 2, 3.
            const int candidate = (index + k) % count;
            const Level* level = series->GetLevel(candidate);
            if (dynamic_cast<const TLevel*>(level) != nullptr) return candidate;
            // The insert fails for a level reported before, so it is passed over without another
            // error.
            if (!skippedLevels_.insert(candidate).second) continue;
            const std::string authored = series->GetAuthoredLevelPath(candidate);
            // A level of the wrong type is named by its path. One that did not load is named by
            // its authored path or, if that is empty, by its number counted from one.
            const std::string name = level != nullptr ? "'" + level->GetPath() + "'"
                                     : authored.empty() ? "number " + std::to_string(candidate + 1)
                                                        : "'" + authored + "'";
            Engine::Log::Error("Level " + name +
                                   (level != nullptr ? " is not a " + Engine::SimpleTypeName<TLevel>() : std::string(" did not load")) +
                                   "; it is skipped.",
                               this);
        }
        Engine::Log::Error("No level of the series " + series->GetName() + " can be played; nothing is started.", this);
        return -1;
    }

    bool SetLevelDataToBB(int index) {
        LevelSeries* series = settings ? settings->GetLevelSeries() : nullptr;
        if (series == nullptr) return false;
        auto* typed = dynamic_cast<TLevel*>(series->GetLevel(index));
        // Returns before any member is assigned, so a failed lookup keeps the current level and
        // day.
        if (typed == nullptr) return false;
        currentLevel = typed;
        // Points into the series, so it stays valid only while the series keeps that day in place.
        currentDay = &series->GetDay(index);
        blackboard.Add(typed);
        // The same object is also added as a plain Level, for code that knows only the base class.
        blackboard.template AddDerived<TLevel, Level>(typed);
        blackboard.Add(currentDay);
        return true;
    }

    void ReportLevelStartedForAnalytics() {
        if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
            analytics->ReportLevelStarted(GetLevelIndexForAnalytics(), isRestart, isSpecial, CurrentSpecialType());
        }
    }
    void ReportLevelCompletedForAnalytics() {
        if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
            analytics->ReportLevelCompleted(GetLevelIndexForAnalytics(), isRestart, isSpecial, CurrentSpecialType());
        }
    }
    void ReportPhaseStartedForAnalytics(int phaseIndex) {
        if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
            analytics->ReportPhaseStarted(GetLevelIndexForAnalytics(), GetPhaseIdForAnalytics(phaseIndex), GetPhaseNameForAnalytics(phaseIndex),
                                          isSpecial, CurrentSpecialType(), GetSpecialLevelIdForAnalytics(CurrentSpecialType()));
        }
    }
    void ReportPhaseCompletedForAnalytics(int phaseIndex) {
        if (auto* analytics = Analytics::AnalyticsManager::Instance()) {
            analytics->ReportPhaseCompleted(GetLevelIndexForAnalytics(), GetPhaseIdForAnalytics(phaseIndex),
                                            GetPhaseNameForAnalytics(phaseIndex), isSpecial, CurrentSpecialType(),
                                            GetSpecialLevelIdForAnalytics(CurrentSpecialType()));
        }
    }
    std::string CurrentSpecialType() const {
        const TLevel* level = currentLevel.Get();
        // Gives the level's authored type even during an ordinary play; the isSpecial argument
        // sent beside it tells the two apart.
        return level ? level->SpecialType : std::string();
    }

    // Wraps the raw pointers in references that can be tested later, because components may be
    // destroyed while the coroutine is suspended.
    static std::vector<Engine::Ref<PhaseComponent>> Refs(const std::vector<PhaseComponent*>& components) {
        return {components.begin(), components.end()};
    }
    template <class F>
    static void Each(const std::vector<Engine::Ref<PhaseComponent>>& components, F&& hook) {
        for (const auto& ref : components) {
            if (PhaseComponent* c = ref.Get()) hook(*c);
        }
    }

    // Stopping the handle before the next frame cancels the unload together with its hook.
    Engine::Routine UnloadUnusedAssetsNextFrame() {
        co_await Engine::NextFrame{};
        Kerno::ResourceableAssets::Resourceables::UnloadUnusedAssets();
        OnUnusedAssetsUnloaded();
    }

    // One phase change, over as many frames as the exit, transitions and enter take.
    // Each step that runs game code (hooks, exit, transitions, enter) is followed by a check
    // that no set-up replaced this change meanwhile.
    Engine::Routine TriggerLevelPhaseRoutine(Engine::Ref<LevelPhase> next, Engine::Ref<LevelPhase> previous) {
        // Each change takes its own number and each set-up raises the counter. A change numbered 7
        // sees 8 after a set-up and ends at its next check.
        const std::uint64_t generation = ++phaseChangeGeneration_;
        auto replaced = [this, generation] { return generation != phaseChangeGeneration_; };
        isTriggeringLevelPhase = true;
        PhaseComponentRegistry& registry = PhaseComponentRegistry::Instance();
        const auto entering = Refs(registry.GetComponentsForPhase(*next));
        std::vector<Engine::Ref<PhaseComponent>> leaving;
        if (LevelPhase* p = previous.Get()) {
            // lastLevelPhaseIndex still names the phase being left; it moves on only at the end of
            // this routine.
            if (isAnalyticsEnabled && p->SendPhaseAnalyticsEvents) ReportPhaseCompletedForAnalytics(lastLevelPhaseIndex);
            for (PhaseComponent* c : registry.GetComponentsForPhase(*p)) {
                // Components that belong to both phases get no exit hooks. If the old phase has A
                // and B and the new one has B, only A leaves, while B still gets the enter hooks.
                if (std::find(entering.begin(), entering.end(), Engine::Ref<PhaseComponent>(c)) == entering.end()) leaving.emplace_back(c);
            }
            Each(leaving, [](PhaseComponent& c) { c.OnBeforeExit(); });
            // Returns without clearing isTriggeringLevelPhase: the set-up has cleared it already,
            // and a newer change may have set it again.
            if (replaced()) co_return;
            co_await p->Exit();
            if (replaced()) co_return;
        }
        if (!next) co_return;
        // Enabled before the transition, while the previous phase is disabled only after it, so
        // both are on while the transition runs.
        next->Enable();
        BeforePhaseTransitionStart(previous.Get(), next.Get());
        if (replaced()) co_return;
        next->EnterSfx.Play();
        co_await next->TransitionDriver.ExecuteTransition();
        if (!next || replaced()) co_return;
        AfterPhaseTransitionEnd();
        // Fetched again from the reference, since the previous phase may have been destroyed
        // during the awaited steps.
        if (LevelPhase* p = previous.Get()) {
            if (UI::LevelPhaseProgress* row = LevelPhaseProgress.Get()) row->SetCompleted(p);
            Each(leaving, [](PhaseComponent& c) { c.OnAfterExit(); });
            p->Disable();
        }
        if (replaced()) co_return;
        if (UI::LevelPhaseProgress* row = LevelPhaseProgress.Get()) row->SetCurrent(next.Get());
        if (isAnalyticsEnabled) {
            // Level events go out before the phase's enter routine, whereas the phase-started
            // event below waits until that routine has finished.
            if (next == LevelStartedEventPhase) ReportLevelStartedForAnalytics();
            else if (next == LevelCompletedEventPhase) ReportLevelCompletedForAnalytics();
        }
        Each(entering, [](PhaseComponent& c) { c.OnBeforeEnter(); });
        if (replaced()) co_return;
        co_await next->Enter();
        if (!next || replaced()) co_return;
        Each(entering, [](PhaseComponent& c) { c.OnAfterEnter(); });
        if (replaced()) co_return;
        if (isAnalyticsEnabled && next->SendPhaseAnalyticsEvents) ReportPhaseStartedForAnalytics(currentPhaseIndex);
        // The flag must be cleared before the CompletePhase call below, which would otherwise be
        // refused with the warning. The index is stored first as well, so the change that follows
        // exits this phase.
        isTriggeringLevelPhase = false;
        lastLevelPhaseIndex = currentPhaseIndex;
        if (next->IsAutoCompletePhase) CompletePhase();
    }

    // Kept when a set-up finds no playable level, so it can still name the earlier level.
    Engine::Ref<TLevel> currentLevel;
    LevelDay* currentDay = nullptr;
    bool isSpecial = false;
    bool isRestart = false;
    bool isAnalyticsEnabled = false;
    std::vector<Engine::Ref<BasePhase>> allPhases;
    // Index of the phase being entered or played, instant ones included; -1 between a reset and
    // the first phase.
    int currentPhaseIndex = -1;
    // Index of the last timed phase that finished entering, or -1. It stays behind
    // currentPhaseIndex during a change and across instant phases.
    int lastLevelPhaseIndex = -1;
    bool isTriggeringLevelPhase = false;
    glm::vec3 startingPhaseSubjectHolderPosition{0.0f};
    glm::vec3 startingPhaseSubjectHolderLocalScale{1.0f};
    std::unique_ptr<LvlCData> levelContext_;
    Engine::RoutineHandle phaseChange_;
    // Indices already reported as unplayable. The set is not cleared when the series is
    // overridden, so an index is reported once for the controller's lifetime.
    std::set<int> skippedLevels_;
    // Raised by set-ups and phase changes alike; a running change compares its own copy against
    // this value.
    std::uint64_t phaseChangeGeneration_ = 0;
    int completedLevels_ = 0;
    Engine::RoutineHandle unloadAfterSetup_;
    // Starts at the largest 64-bit value, which differs from a real frame count, so the first
    // set-up starts a fresh count.
    std::uint64_t setupFrame_ = ~std::uint64_t(0);
    int setupsThisFrame_ = 0;
};

}  // namespace Ombrix::Corvel::Levels
