/*
 * Drives the saga map on a street built in code and checks what it shows after each entry: level
 * numbers, marker materials, house loads, scroll and the truck's arrival time. The fixture writes
 * a small content folder, BuildStreet makes the blocks, road, truck and tool, Progress saves where
 * the player is, and Enter runs Setup as a coroutine that advances as the test steps the runtime.
 * The tool keeps state between entries, so the outcome of one depends on those before it. The last
 * test puts SagaPhase and its screen on top, with a stub for the level controller.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Storage/StorageService.h"
#include "Corvel/Levels/ILevelController.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Saga/SagaPhase.h"
#include "Scripts/Saga/SagaScreen.h"
#include "Scripts/Saga/SagaTool.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace {

constexpr int kSpots = 4;  // per block
constexpr int kBlocks = 3;
constexpr float kSpacing = 3.0f;  // blockSize 12 / 4

// A street of three blocks of four spots along +z at x = 0; its road loops along x = 2 and far
// away at x = -40, so a marker's nearest road point is straight beside it.
class SagaMapTest : public KernoTests::KernoServicesFixture {
protected:
    // The argument is the length of the level series; the street shows eight or more numbers, so a
    // short series has to wrap. The step of 0.05 s makes 20 steps a second, which the step counts
    // in the tests rely on.
    explicit SagaMapTest(int levels = 6) : KernoServicesFixture(0.05) {
        // The delay of 0.1 s, the move of 1 s and the linear eases make arrival times easy to work
        // out: an ordinary drive ends 0.1 + 1 = 1.1 s after the entry.
        content.Write("Resources/SagaToolSettings.json", R"({"Class": "SagaToolSettings", "blockSize": 12, "moveDelay": 0.1, "moveTime": 1,
            "moveEase": "Linear", "truckLevelMarkerOffset": 0, "truckDriveEase": "Linear"})");
        content.Write("Resources/LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
        std::string series = R"({"Class": "LevelSeries", "Days": [{"Levels": [)";
        std::string locator = R"({"Class": "ResourceLocator", "locationsForAssets": [)";
        for (int i = 0; i < levels; ++i) {
            const std::string n = std::to_string(i);
            series += (i ? ", " : "") + std::string("\"Levels/L") + n + "\"";
            // The item address ties the files together: level N names Items/MapN as its house, the
            // locator lists Map/HouseN under that address, and that house names the template
            // Map/ModelN.
            locator += (i ? ", " : "") + std::string(R"({"location": "Map/House)") + n + R"(", "type": "DataAsset", "address": "Items/Map)" + n + "\"}";
            content.Write("Resources/Levels/L" + n + ".json", R"({"Class": "LidoroLevel", "SageHouse": "Items/Map)" + n + "\"}");
            content.Write("Resources/Items/Map" + n + ".json", R"({"Class": "DisplayableInventoryItem", "UniqueId": "Map)" + n + "\"}");
            content.Write("Resources/Map/House" + n + ".json",
                          R"({"Class": "SagaHouse", "Address": "Items/Map)" + n + R"(", "SagaHouseAsset": "Map/Model)" + n + "\"}");
            // The level's number is the ninth character of the root's name, where the wrap-round
            // test reads it, so that test needs one-digit levels.
            content.Write("Resources/Map/Model" + n + ".json",
                          R"({"Class": "Template", "Root": {"Name": "MapHouse)" + n + R"(", "Components": [{"Class": "SagaHouseAsset"}]}})");
        }
        content.Write("Resources/Levels/Series.json", series + "]}]}");
        content.Write("Resources/ResourceLocator.json", locator + "]}");
        for (const char* m : {"Completed", "Current", "Next"}) {
            content.Write(std::string("Resources/Materials/") + m + ".json", R"({"Class": "Material", "Shader": "Unlit"})");
        }
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        // The counter is static and outlives a test, so each one starts it from zero.
        SagaHouseLocation::houseLoads = 0;
    }

    // The two values are separate because levels repeat while numbers go on. The first is the
    // index of the last completed level, the second the number of the level that comes next: 1 and
    // 3 mean that index 2 is next, shown as 3.
    void Progress(int lastCompletedIndex, int shownNumber) {
        Store().SetInt("zadnjo_nivo", lastCompletedIndex);
        Store().SetInt("zadnjo_nivo_za_pokazuenje", shownNumber);
    }

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) { return runtime->GetService<Engine::AssetDatabase>().Load<T>(path); }

    void BuildStreet(int spotsInLastBlock = kSpots) {
        LidoroInventory::AddInventoryOnSceneIfMissing();
        Engine::SceneObject* root = Engine::SceneObject::Create("Map");
        // The map stays inactive until the last field is filled in below, so no component becomes
        // active half wired.
        root->SetActive(false);
        Engine::SceneObject* contentObject = Engine::SceneObject::Create("Content", root);
        for (int b = 0; b < kBlocks; ++b) {
            Engine::SceneObject* blockObject = Engine::SceneObject::Create("Block" + std::to_string(b), contentObject);
            auto* block = blockObject->AddComponent<SagaBlock>();
            // The last block alone can be made shorter, for the test of uneven blocks.
            const int count = b == kBlocks - 1 ? spotsInLastBlock : kSpots;
            for (int i = 0; i < count; ++i) {
                Engine::SceneObject* spotObject = Engine::SceneObject::Create("Spot", blockObject);
                // The position counts through all blocks, since the block objects themselves are
                // not moved: the first spot of the second block stands at (1 * 4 + 0) * 3 = 12 and
                // the last of the street at 33.
                spotObject->GetTransform()->SetLocalPosition({0.0f, 0.0f, (b * kSpots + i) * kSpacing});
                auto* spot = spotObject->AddComponent<SagaHouseLocation>();
                spot->SagaHouseHolder = Engine::SceneObject::Create("Holder", spotObject)->GetTransform();
                Engine::SceneObject* markerObject = Engine::SceneObject::Create("Marker", spotObject);
                auto* marker = markerObject->AddComponent<SagaLevelMarker>();
                marker->LevelMarker = markerObject->AddComponent<Engine::MeshRenderer>();
                marker->LevelText = Engine::SceneObject::Create("Number", markerObject)->AddComponent<Engine::TextMesh>();
                marker->Completed = Load<Engine::Material>("Materials/Completed");
                marker->Current = Load<Engine::Material>("Materials/Current");
                marker->Next = Load<Engine::Material>("Materials/Next");
                spot->SagaLevelMarker = marker;
                block->HouseLocations.emplace_back(spot);
            }
            blocks.push_back(block);
        }
        // The road and the truck scroll with the street.
        Engine::SceneObject* truckObject = Engine::SceneObject::Create("Truck", contentObject);
        truck = truckObject->AddComponent<SagaTruck>();
        auto* road = Engine::SceneObject::Create("Road", contentObject)->AddComponent<Engine::BezierPath>();
        // The first four points share x = 2 and reach from z -30 to 70, well past the markers at 0
        // to 33. The others lead round by x = -40.
        road->SetControlPoints({{2, 0, -30}, {2, 0, 0}, {2, 0, 40}, {2, 0, 70}, {-10, 0, 70}, {-40, 0, 70}, {-40, 0, 70},
                                {-40, 0, 20}, {-40, 0, -30}, {-40, 0, -30}, {-10, 0, -30}, {2, 0, -30}},
                               true);
        truck->pathCreator = road;
        tool = root->AddComponent<SagaTool>();
        tool->Content = contentObject->GetTransform();
        tool->SagaTruck = truck;
        for (SagaBlock* b : blocks) tool->SagaBlocks.emplace_back(b);
        // Arrivals are stamped with the same unscaled clock as enteredAt, so their difference is
        // the time since the entry.
        truck->OnTruckArrived.AddListener([this] { arrivals.push_back(runtime->GetTime().unscaledTime); });
        root->SetActive(true);
        Step();
    }

    // Runs the map entry as the phase would.
    void Enter() {
        // Cleared first, so each entry counts its own arrivals.
        arrivals.clear();
        enteredAt = runtime->GetTime().unscaledTime;
        setupDone = false;
        // The lambda captures nothing on purpose: a coroutine copies its parameters into its
        // frame, while captures would stay in the temporary lambda, which is gone before the
        // routine resumes. The flag is a member, so its address stays good across steps.
        tool->StartRoutine([](SagaTool* t, bool* done) -> Engine::Routine {
            co_await t->Setup();
            *done = true;
        }(tool, &setupDone));
    }

    std::vector<std::string> Numbers() const {
        std::vector<std::string> numbers;
        // Goes by the marker's active flag, not its text, so a number left on a hidden marker does
        // not show up.
        for (SagaHouseLocation* spot : tool->Slots()) {
            const SagaLevelMarker* marker = spot->SagaLevelMarker.Get();
            numbers.push_back(marker->GetSceneObject()->IsActiveSelf() ? marker->LevelText->text : "-");
        }
        return numbers;
    }
    // "c", "C" (current) or "n" per shown marker, "-" for an empty spot.
    std::string Colours() const {
        std::string colours;
        for (SagaHouseLocation* spot : tool->Slots()) {
            const SagaLevelMarker* marker = spot->SagaLevelMarker.Get();
            const Engine::Material* m = marker->LevelMarker->GetSharedMaterial();
            // Materials are told apart by address, which works because the renderer shares the
            // loaded asset. Whatever is neither Completed nor Current counts as next.
            colours += !marker->GetSceneObject()->IsActiveSelf() ? '-' : m == marker->Completed.get() ? 'c' : m == marker->Current.get() ? 'C' : 'n';
        }
        return colours;
    }
    // Both this and TruckZ are world positions, so truck and marker can be compared however far
    // the street has scrolled. ContentZ is the local scroll itself.
    float MarkerZ(int slot) const { return tool->Slots()[slot]->SagaLevelMarker->GetTransform()->GetPosition().z; }
    float TruckZ() const { return truck->GetTransform()->GetPosition().z; }
    float ContentZ() const { return tool->Content->GetLocalPosition().z; }

    ContentTests::TempContent content;
    std::vector<SagaBlock*> blocks;
    SagaTool* tool = nullptr;
    SagaTruck* truck = nullptr;
    std::vector<double> arrivals;
    double enteredAt = 0.0;
    bool setupDone = false;
};

// No progress is saved, so number 1 stands on slot 4, the first of the second block, and the block
// before it stays empty.
TEST_F(SagaMapTest, NewPlayerTruckRollsInOneAndAHalfTimesAsLongThenArrives) {
    BuildStreet();
    Enter();
    Step();
    EXPECT_THAT(Numbers(), testing::ElementsAre("-", "-", "-", "-", "1", "2", "3", "4", "5", "6", "7", "8"));
    EXPECT_EQ(Colours(), "----Cnnnnnnn");
    // One step is 0.05 s, still inside the 0.1 s delay, so the truck is seen at its starting point
    // 15 units back.
    EXPECT_NEAR(TruckZ(), MarkerZ(4) - 15.0f, 0.2f);
    EXPECT_EQ(ContentZ(), 0.0f);
    EXPECT_EQ(tool->Slots()[4]->GetHouse()->GetName().rfind("MapHouse", 0), 0u);
    EXPECT_EQ(tool->Slots()[3]->GetHouse(), nullptr);
    // Together with the step above this makes 33 steps or 1.65 s, just past the arrival due at 1.6
    // s. The tolerance of 0.11 s covers two steps.
    Step(32);  // 0.1 s delay + 1.5 s drive
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_NEAR(arrivals[0] - enteredAt, 1.6, 0.11);
    EXPECT_NEAR(TruckZ(), MarkerZ(4), 0.05f);
    EXPECT_NEAR(truck->GetTransform()->GetPosition().x, 2.0f, 0.05f);
}

TEST_F(SagaMapTest, EntriesAfterProgressLayOutOrStepOnce) {
    // The underscore keeps the fixture's Step method visible inside this test.
    struct Step_ {
        int lastIndex, shown;  // saved progress at entry
        std::vector<std::string> numbers;
        std::string colours;
        float contentZ;
        int truckSlot;      // where the truck stands once arrived
        double arrivalAfter;  // seconds after the entry
        bool reloads;       // the map houses were loaded again
    };
    BuildStreet();
    // The order matters, as each entry starts from the layout the one before left. Number 3 stands
    // on slot 4 + 3 - 1 = 6 with the street scrolled by two spots, and number 4 on slot 7. Number
    // 5 would be slot 8, the first of the third block, so the layout moves back by one block: 5
    // lands on slot 4, 1 on slot 0, and the scroll returns to 0.
    const std::vector<Step_> steps = {
        // Saved progress at the start of the game: full layout, arrival 0.5 s later.
        {1, 3, {"-", "-", "-", "-", "1", "2", "3", "4", "5", "6", "7", "8"}, "----ccCnnnnn", -2 * kSpacing, 6, 0.5, true},
        // One level later: drive on one spot, scroll one house, the houses stay.
        {2, 4, {"-", "-", "-", "-", "1", "2", "3", "4", "5", "6", "7", "8"}, "----cccCnnnn", -3 * kSpacing, 7, 1.1, false},
        // The last spot of the block: drive into block 2, scroll, then lay out one block on.
        {3, 5, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "ccccCnnnnnnn", 0.0f, 4, 1.1, true},
        // A restart (same number): full layout again.
        {3, 5, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, "ccccCnnnnnnn", 0.0f, 4, 0.5, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step_& s = steps[i];
        Progress(s.lastIndex, s.shown);
        const long long loadsBefore = SagaHouseLocation::houseLoads;
        Enter();
        // 30 steps are 1.5 s, enough for the slowest of these arrivals at 1.1 s.
        Step(30);
        EXPECT_TRUE(setupDone) << i;
        EXPECT_EQ(Numbers(), s.numbers) << i;
        EXPECT_EQ(Colours(), s.colours) << i;
        EXPECT_FLOAT_EQ(ContentZ(), s.contentZ) << i;
        EXPECT_NEAR(TruckZ(), MarkerZ(s.truckSlot), 0.05f) << i;
        // Fatal, because the next check reads the first arrival.
        ASSERT_EQ(arrivals.size(), 1u) << i;
        EXPECT_NEAR(arrivals[0] - enteredAt, s.arrivalAfter, 0.11) << i;
        // Comparing the counter before and after shows whether this entry loaded houses. Moving on
        // by one spot inside the block must load none.
        EXPECT_EQ(SagaHouseLocation::houseLoads > loadsBefore, s.reloads) << i;
    }
    EXPECT_EQ(tool->lastUserLevel, 5);
    EXPECT_EQ(tool->currentOffset, 0);
}

class SagaShortSeriesTest : public SagaMapTest {
protected:
    SagaShortSeriesTest() : SagaMapTest(3) {}
};

TEST_F(SagaShortSeriesTest, LevelsWrapRoundWhileNumbersKeepCounting) {
    BuildStreet();
    Progress(2, 4);  // the whole series of three played once; level 0 comes next, shown as 4
    Enter();
    Step();
    EXPECT_THAT(Numbers(), testing::ElementsAre("-", "-", "-", "-", "1", "2", "3", "4", "5", "6", "7", "8"));
    std::string houses;
    // Skips the eight letters of "MapHouse" and keeps the digit. Slots 4 to 11 show numbers 1 to
    // 8, and number n gets level (n - 1) % 3.
    for (int slot = 4; slot < 12; ++slot) houses += tool->Slots()[slot]->GetHouse()->GetName().substr(8, 1);
    EXPECT_EQ(houses, "01201201");  // shown 4 (current, slot 7) is level 0 again
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << testing::PrintToString(log.Messages());
}

TEST_F(SagaMapTest, BlockWithTooFewSpotsIsNamedAndTheRequestStillComes) {
    BuildStreet(kSpots - 1);
    Enter();
    // 12 steps are 0.6 s, well short of the 1.6 s a new player's drive takes, so the arrival must
    // be reported without that drive. Without it the phase would have nothing to show its request
    // on.
    Step(12);
    EXPECT_TRUE(log.Contains("Map block Block2 has fewer house spots than the first block (4); the map cannot lay out."))
        << testing::PrintToString(log.Messages());
    EXPECT_EQ(arrivals.size(), 1u);
}

TEST_F(SagaMapTest, DestroyedTruckEndsItsDriveAndArrivalQuietly) {
    BuildStreet();
    Enter();  // new player: a drive
    // 0.25 s is past the delay and inside the drive, which the next line makes sure of, so the
    // truck is destroyed while its tween runs.
    Step(5);
    ASSERT_TRUE(truck->GetDriveTween().IsActive());
    Engine::DestroyNow(truck->GetSceneObject());
    // Two seconds go well beyond the 1.6 s at which the truck would have arrived.
    Step(40);
    EXPECT_TRUE(arrivals.empty());

    Progress(1, 3);
    Enter();  // a full layout without a truck
    Step(20);
    // Setup has to run to its end with no truck, or whoever awaits it would wait for ever.
    EXPECT_TRUE(setupDone);
}

// Stands in for the level controller: the level it set up, and the completions asked for.
class FixedLevelController : public Ombrix::Corvel::Levels::ILevelController {
public:
    // Set by the test before the phase enters. The getters derive the displayed number and the
    // level id from it, independent of saved progress.
    int index = 0;
    int completions = 0;
    // The phase is given this blackboard's address, so the controller has to outlive the phase.
    Ombrix::Kerno::BB::Blackboard bb;

    void CompletePhase() override { ++completions; }
    Engine::SceneObject* InstantiateSubjectObject(const Engine::SceneObject&) override { return nullptr; }
    void PlaceSubject(Engine::SceneObject&) override {}
    Ombrix::Kerno::BB::Blackboard& GetLevelBlackboard() override { return bb; }
    int GetCurrentGlobalLevelIndex() const override { return index; }
    int GetDisplayableCurrentDay() const override { return 1; }
    int GetDisplayableCurrentLevel() const override { return index + 1; }
    int GetCurrentLevelInDayIndex() const override { return index; }
    int GetCurrentDayIndex() const override { return 0; }
    Ombrix::Corvel::Levels::BasePhase* GetCurrentPhase() const override { return nullptr; }
    std::string GetCurrentLevelId() const override { return "Level_" + std::to_string(index); }
    void LoadLevel(const Ombrix::Corvel::Levels::Level*, bool) override {}
    void RestartLevel() override {}
    void CompleteLevel(bool) override {}
};

TEST_F(SagaMapTest, PhaseShowsTheRequestOnArrivalAndStartsOnTap) {
    BuildStreet();
    Engine::SceneObject* ui = Engine::SceneObject::Create("SagaScreen");
    // Inactive while its fields are filled in, as with the map.
    ui->SetActive(false);
    auto* screen = ui->AddComponent<SagaScreen>();
    screen->Canvas = ui->AddComponent<Engine::Canvas>();
    Engine::SceneObject* popup = Engine::SceneObject::Create("Request", ui);
    screen->CustomerRequestCanvasGroup = popup->AddComponent<Engine::CanvasGroup>();
    screen->CustomerIcon = Engine::SceneObject::Create("Face", popup)->AddComponent<Engine::Image>();
    Engine::SceneObject* tap = Engine::SceneObject::Create("TapToStart", popup);
    screen->TapToStartButton = tap->AddComponent<Engine::Button>();
    screen->TapToStartCanvasGroup = tap->AddComponent<Engine::CanvasGroup>();
    screen->ShopButton = Engine::SceneObject::Create("ShopButton", ui)->AddComponent<Engine::Button>();
    ui->SetActive(true);

    for (const int level : {0, 1, 3}) {  // the level the controller set up, whatever the saved progress says
        log.Clear();
        FixedLevelController controller;
        controller.index = level;
        controller.bb.Add(screen);
        controller.bb.Add(tool);
        controller.bb.Add(truck);
        auto* phase = Engine::SceneObject::Create("Saga")->AddComponent<SagaPhase>();
        phase->SetBB(&controller.bb);
        phase->SetLvlC(&controller);
        phase->ResetPhase();
        // For level 3 the save says that index 1 is next, so controller and save disagree. For 0
        // and 1 they agree.
        Progress(level == 3 ? 0 : level - 1, level == 3 ? 2 : level + 1);
        phase->StartRoutine(phase->Enter());
        Step();
        // The shop button is hidden on the first level alone.
        EXPECT_EQ(screen->ShopButton->GetSceneObject()->IsActiveSelf(), level != 0) << level;
        EXPECT_FALSE(tap->IsActiveSelf()) << level;
        EXPECT_FLOAT_EQ(screen->CustomerRequestCanvasGroup->alpha, 0.0f) << level;
        // The level files written by the fixture have no CustomerIcon, and the warning names the
        // level, which shows whose request the phase took: L3 in the last round, although the save
        // points to L1.
        EXPECT_TRUE(log.Contains("Level L" + std::to_string(level) + ": field CustomerIcon is not set; the request shows no face."))
            << level << testing::PrintToString(log.Messages());
        // 50 steps are 2.5 s. The first level needs 1.6 s for the truck, which leaves about 0.9 s
        // for the popup and the fade.
        Step(50);  // arrival, the popup's pop and the button's fade
        EXPECT_TRUE(tap->IsActiveSelf()) << level;
        EXPECT_FLOAT_EQ(screen->TapToStartCanvasGroup->alpha, 1.0f) << level;
        EXPECT_FLOAT_EQ(screen->CustomerRequestCanvasGroup->alpha, 1.0f) << level;
        EXPECT_FLOAT_EQ(popup->GetTransform()->GetLocalScale().x, 1.0f) << level;
        EXPECT_EQ(controller.completions, 0) << level;
        screen->TapToStartButton->Press();
        EXPECT_EQ(controller.completions, 1) << level;
        // Exit has to take the listener off the button, because the screen is shared by all rounds
        // and a leftover listener would complete a later level twice.
        phase->StartRoutine(phase->Exit());
        Step();
        screen->TapToStartButton->Press();  // no longer listening
        EXPECT_EQ(controller.completions, 1) << level;
        // Destroyed before the round ends, while the controller it points to, a local of this
        // round, still exists.
        Engine::DestroyNow(phase->GetSceneObject());
    }
}

}  // namespace
