/*
 * Plays the shipped main scene up to the decoration phase and checks when confirming is possible,
 * what leaving the phase clears away, and how the bot copes with a house that has few places. A
 * bot drives the level there and is normally dropped once the phase has been entered, so that the
 * test's own queued pointer events decide what is placed. Picking a decoration through the
 * selector tabs brings up ghosts, and a tap on a ghost's screen position turns it into a placed
 * decoration. The objects under test are fetched through the level controller and its blackboard,
 * so the scene has to be loaded before a helper is used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioEngine.h"
#include "Engine/Audio/RecordingAudioBackend.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/EventSystem.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayBot.h"
#include "Scripts/Decoration/DecorationPhase.h"
#include "Scripts/Decoration/DecorationTool.h"
#include "Scripts/Decoration/DecorationsController.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Selectors/DecorationScreen.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Ombrix::Corvel::UI::DisplayableSelectorData;

// The shipped main scene at 30 frames a second; the bot plays the first level up to the
// decoration phase, which the test then plays with touches of its own.
class DecorationPhaseTest : public ::testing::Test {
protected:
    // The audio backend and the content root are set before the scene loads. ASSERT macros cannot
    // be used in a constructor, so a failed load is recorded by EXPECT and the constructor still
    // goes on to step a frame.
    DecorationPhaseTest() {
        runtime = std::make_unique<Engine::Runtime>(Engine::RuntimeOptions{true, 1.0 / 30.0});
        runtime->GetService<Engine::AudioEngine>().SetBackend(std::make_unique<Engine::RecordingAudioBackend>());
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
        // Touches and the camera on one screen.
        const glm::vec2 screen = runtime->GetService<Engine::Input>().GetScreenSize();
        Engine::Camera::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_NE(runtime->GetService<Engine::SceneLoader>().LoadScene("Main"), nullptr);
        runtime->Step();
    }
    // The bot was handed the runtime by reference, so it has to go first.
    ~DecorationPhaseTest() override {
        bot.reset();
        runtime.reset();
    }
    // The accessors from here on look their object up at each call and dereference the links on
    // the way unchecked, so they need a loaded level whose blackboard holds the house and the
    // decoration objects.
    LidoroLevelController& Controller() { return *LidoroLevelController::Instance(); }
    Ombrix::Kerno::BB::Blackboard& BB() { return Controller().GetLevelBlackboard(); }
    // Null while any other kind of phase is current, which is what the tests wait on to learn that
    // the decoration phase has come.
    DecorationPhase* Phase() { return dynamic_cast<DecorationPhase*>(Controller().GetCurrentPhase()); }
    DecorationTool* Tool() { return BB().Get<DecorationTool>(); }
    DecorationTabs* Tabs() { return BB().Get<DecorationScreen>()->DecorationTabs.Get(); }
    DecorationsController* Decorations() { return BB().Get<HouseController>()->DecorationsController.Get(); }
    // Phases are told apart by the name of their scene object, such as "FullPool" or "Tally".
    // There must be a current phase.
    std::string Current() { return Controller().GetCurrentPhase()->GetSceneObject()->GetName(); }
    // Tests the condition before each frame, so one that already holds costs no step, and once
    // more at the end. The predicate must therefore bear being called again after it has returned
    // true. The default of 6000 frames is 200 seconds of play at 30 frames a second.
    template <class P>
    bool StepUntil(P done, int frames = 6000) {
        for (int f = 0; f < frames && !done(); ++f) runtime->Step();
        return done();
    }
    // The added half rounds to the nearest frame: 1.5 s gives 45, and a product that lands a hair
    // under a whole number does not lose a frame to the cast.
    void Seconds(double s) { runtime->RunFrames(static_cast<int>(s * 30.0 + 0.5)); }
    void StartBot() { bot = std::make_unique<AutoplayBot>(*runtime, 1, 600.0); }
    // Keeps a bot that the test has already started. It waits for the phase to be entered and not
    // merely current, then drops the bot so that it cannot place anything between the test's own
    // taps. A failed ASSERT leaves only this helper; the calling test runs on.
    void EnterDecoration() {
        if (!bot) StartBot();
        ASSERT_TRUE(StepUntil([&] { return Phase() != nullptr && Phase()->GetHasEnteredPhase(); }));
        bot.reset();
        Seconds(0.6);  // the panel slides in
    }
    // Picks a decoration in whichever tab offers it.
    void Pick(const std::string& name) {
        // The pool tab is searched before the yard tab, and the tab that offers the decoration is
        // opened before the selection is made.
        DecorationTabs* tabs = Tabs();
        for (bool pool : {true, false}) {
            DecorationSelector* s = pool ? tabs->PoolSelector.Get() : tabs->YardSelector.Get();
            for (const DisplayableSelectorData& d : s->AvailableData()) {
                if (d.Name() != name) continue;
                if (pool) tabs->PoolSelected();
                else tabs->YardSelected();
                // The function returns right after selecting, so the loop never goes on over a
                // list that the selection may have changed.
                s->SelectData(d);
                Seconds(1.5);  // the camera settles on the ghosts
                return;
            }
        }
        // FAIL ends only Pick, and the test continues with whatever was selected before.
        FAIL() << name << " is not offered";
    }
    // A screen point over the centre of a decoration's box, away from the controls; false
    // when there is none.
    static bool Over(const DecorationAsset& d, glm::vec2& at) {
        // A positive z means the point lies in front of the camera, and a null Pick means no
        // control would catch the touch. The point is written to at even when the result is false.
        const glm::vec3 s = Engine::Camera::GetMain()->WorldToScreenPoint(d.GetBounds().center);
        at = {s.x, s.y};
        const Engine::EventSystem* events = Engine::EventSystem::Current();
        return s.z > 0.0f && (events == nullptr || events->Pick(at) == nullptr);
    }
    // Press and release go into separate frames, so the tool gets a frame in which the pointer is
    // down.
    void Tap(glm::vec2 at) {
        auto& input = runtime->GetService<Engine::Input>();
        input.QueueEvent({Engine::PointerEventType::Down, 0, at});
        runtime->Step();
        input.QueueEvent({Engine::PointerEventType::Up, 0, at});
        runtime->Step();
    }
    // Taps the first shown ghost that is in view; false when none is.
    bool PlaceOne() {
        // Ghosts that are inactive or not reachable on screen are passed over. Only the first
        // suitable one is tapped, and success means that the placed count rose by exactly one.
        for (DecorationAsset* g : Decorations()->GetPlaceholders()) {
            glm::vec2 at;
            if (!g->GetSceneObject()->IsActiveSelf() || !Over(*g, at)) continue;
            const std::size_t before = Decorations()->GetPlacedDecorations().size();
            Tap(at);
            return Decorations()->GetPlacedDecorations().size() == before + 1;
        }
        return false;
    }
    bool EraseLast() {
        // A copy taken before the tap, so its size is still the old count afterwards: with eight
        // placed, seven left plus one equals eight. The tool must already be in erase mode, or the
        // tap erases nothing.
        const std::vector<DecorationAsset*> placed = Decorations()->GetPlacedDecorations();
        glm::vec2 at;
        if (placed.empty() || !Over(*placed.back(), at)) return false;
        Tap(at);
        return Decorations()->GetPlacedDecorations().size() + 1 == placed.size();
    }

    // The data folder and the log capture are declared before the runtime, so they exist before it
    // is built and outlive it.
    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;
    std::unique_ptr<AutoplayBot> bot;
};

TEST_F(DecorationPhaseTest, ConfirmShowsFromTheEighthPlacedAndAnEraseBackToSevenHidesIt) {
    EnterDecoration();
    DecorationPhase* phase = Phase();
    EXPECT_FALSE(phase->IsConfirmShown());
    int placed = 0;
    // When no ghost of one decoration can be tapped any more, the inner loop ends and the next
    // name is picked. The names together have to yield eight, which the ASSERT after the loop
    // checks.
    for (const char* name : {"LoungerAqua", "UmbrellaYellow", "FloatRing", "PlantBush", "LampGlobe"}) {
        Pick(name);
        while (placed < 8 && PlaceOne()) {
            ++placed;
            EXPECT_EQ(phase->DecorationsPlaced(), placed);
            EXPECT_EQ(phase->IsConfirmShown(), placed >= 8) << placed << " placed";
            if (placed == 7) {
                // Calls the handler directly although the button is hidden. Six frames later the
                // same phase must still be current, so the handler itself has to refuse.
                phase->OnConfirm();
                Seconds(0.2);
                EXPECT_EQ(Phase(), phase) << "no confirm before eight";
            }
        }
    }
    ASSERT_EQ(placed, 8);
    phase->OnReset();  // the erase button
    EXPECT_TRUE(Tool()->IsEraseMode());
    EXPECT_TRUE(Decorations()->GetPlaceholders().empty());
    Seconds(0.3);
    ASSERT_TRUE(EraseLast());
    EXPECT_EQ(phase->DecorationsPlaced(), 7);
    EXPECT_FALSE(phase->IsConfirmShown());
    phase->OnConfirm();
    Seconds(0.2);
    EXPECT_EQ(Phase(), phase);
    // Picking a decoration is what ends erase mode; the next tap then places again and brings the
    // count from seven back to eight.
    Pick("FloatRing");
    EXPECT_FALSE(Tool()->IsEraseMode());
    ASSERT_TRUE(PlaceOne());
    EXPECT_TRUE(phase->IsConfirmShown());
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error).front();
}

TEST_F(DecorationPhaseTest, LeavingThePhaseTakesTheGhostsAwayKeepsThePlacedAndTheToolTakesNoMoreTouches) {
    EnterDecoration();
    int placed = 0;
    for (const char* name : {"LoungerCoral", "UmbrellaYellow", "PlantBush", "LampGlobe"}) {
        Pick(name);
        while (placed < 8 && PlaceOne()) ++placed;
    }
    ASSERT_EQ(placed, 8);
    Pick("FloatRing");  // the float places are all free: their ghosts show
    // The screen points are collected while the ghosts exist, because the list is empty once the
    // phase has been left and the taps below still need somewhere to aim.
    std::vector<glm::vec2> ghosts;
    for (DecorationAsset* g : Decorations()->GetPlaceholders()) {
        glm::vec2 at;
        if (g->GetSceneObject()->IsActiveSelf() && Over(*g, at)) ghosts.push_back(at);
    }
    ASSERT_FALSE(ghosts.empty());
    Phase()->OnConfirm();
    ASSERT_TRUE(StepUntil([&] { return Current() == "Tally"; }));
    EXPECT_TRUE(Decorations()->GetPlaceholders().empty()) << "no ghosts outlive the phase";
    EXPECT_EQ(Decorations()->GetPlacedDecorations().size(), 8u);
    // Either an inactive object or a disabled component is enough to keep the tool from taking
    // touches, so the check accepts both.
    EXPECT_FALSE(Tool()->GetSceneObject()->IsActiveInHierarchy() && Tool()->IsEnabled());
    for (glm::vec2 at : ghosts) Tap(at);
    EXPECT_EQ(Decorations()->GetPlacedDecorations().size(), 8u) << "a touch during the tally places nothing";
}

TEST_F(DecorationPhaseTest, AYardWithFewerPlacesShowsConfirmOnceNothingIsLeftToPlace) {
    StartBot();
    // The places are swapped one phase early, so the decoration phase starts with the reduced
    // list. EnterDecoration later carries on with this same bot.
    ASSERT_TRUE(StepUntil([&] { return Current() == "FullPool"; }));
    // This house offers two lounger places and nothing else.
    House* house = BB().Get<House>();
    ASSERT_FALSE(house->DecorationCategoryPositions.empty());
    // A copy, since the list it comes from is replaced below by this one shortened entry.
    DecorationCategoryPositions loungers = house->DecorationCategoryPositions.front();
    ASSERT_GE(loungers.Positions.size(), 2u);
    loungers.Positions.resize(2);
    house->DecorationCategoryPositions = {loungers};
    // The controller is given the list as well as the house, so that both agree on the places.
    Decorations()->SetDecorationPositions(house->DecorationCategoryPositions);
    EnterDecoration();
    DecorationPhase* phase = Phase();
    EXPECT_TRUE(Tabs()->YardSelector->AvailableData().empty());
    EXPECT_FALSE(phase->IsConfirmShown());
    Pick("LoungerAqua");
    ASSERT_TRUE(PlaceOne());
    EXPECT_FALSE(phase->IsConfirmShown()) << "a lounger place is still free";
    ASSERT_TRUE(PlaceOne());
    // With both places taken the pool selector has nothing left to offer, and the yard one was
    // empty from the start; that, not the count of eight, brings up the button at two.
    EXPECT_TRUE(Tabs()->PoolSelector->AvailableData().empty());
    EXPECT_TRUE(phase->IsConfirmShown()) << "nothing more to place: confirm at two";
    phase->OnConfirm();
    EXPECT_TRUE(StepUntil([&] { return Current() == "Tally"; }));
}

TEST_F(DecorationPhaseTest, TheBotTurnsToTheYardTabWhenThePoolHasNoPlaceLeftAndConfirmsAfterEight) {
    StartBot();
    ASSERT_TRUE(StepUntil([&] { return Current() == "FullPool"; }));
    // Two lounger places by the pool; the yard's places as shipped.
    House* house = BB().Get<House>();
    std::vector<DecorationCategoryPositions> places;
    for (const DecorationCategoryPositions& entry : house->DecorationCategoryPositions) {
        const std::string category = entry.Category->GetUniqueId();
        if (category == "Loungers") {
            places.push_back(entry);
            // Shortens the copy just added, leaving the house's own list untouched while the loop
            // reads it.
            places.back().Positions.resize(2);
        } else if (category == "Plants" || category == "Lamps" || category == "Tables") {
            places.push_back(entry);
        }
    }
    // One entry each for Loungers, Plants, Lamps and Tables; a category missing from the shipped
    // house would show up here.
    ASSERT_EQ(places.size(), 4u);
    house->DecorationCategoryPositions = places;
    Decorations()->SetDecorationPositions(places);
    ASSERT_TRUE(StepUntil([&] { return Phase() != nullptr; }));
    DecorationsController* decorations = Decorations();
    std::size_t most = 0;
    ASSERT_TRUE(StepUntil([&] {
        // StepUntil calls this before every frame, so it records the highest count seen on the way
        // to the tally.
        most = std::max(most, decorations->GetPlacedDecorations().size());
        return Current() == "Tally";
    }));
    EXPECT_GE(most, 8u);
    // Anything that is not a lounger counts as yard. With at least eight placed and room for two
    // loungers, six or more must come from the other categories.
    std::size_t yard = 0;
    for (DecorationAsset* d : decorations->GetPlacedDecorations()) yard += d->GetCategory()->GetUniqueId() != "Loungers" ? 1 : 0;
    EXPECT_GE(yard, 6u) << "the pool tab had room for two";
    EXPECT_FALSE(Tabs()->IsPoolShowing());
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Messages(Engine::LogLevel::Error).front();
}

}  // namespace
