// The street map's two entries on one street (3 blocks of 4 spots, 12 levels): the full layout
// loads and respawns every map house; the one-level advance must only recolour markers and
// start two tweens. Counters report map house loads and pooled instances taken per iteration.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Storage/StorageService.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Saga/SagaTool.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"

namespace {

// Builds a small street on disk and in the scene, then times two ways of updating it. Street
// writes JSON content to a temporary folder, points the asset database at it, stores the progress,
// assembles blocks, spots, truck and road, and does one layout before any timing. Each benchmark
// then drives the SagaTool and hands the starting values of the house and pool counters to
// Report(), which turns their growth into per-iteration figures.
constexpr int kSpots = 4;
constexpr int kBlocks = 3;
// Equals kBlocks * kSpots, 3 x 4 = 12, so there is one level for each spot; change the three
// together.
constexpr int kLevels = 12;

class Street {
public:
    Street() : root_(std::filesystem::temp_directory_path() / ("lidoro-saga-bench-" + std::to_string(::getpid()))) {
        // The process id keeps parallel runs apart; this clears what an earlier process with the
        // same id may have left.
        std::filesystem::remove_all(root_);
        // The blockSize of 12 is four spots at the 3-unit spacing used in Build().
        Write("SagaToolSettings.json", R"({"Class": "SagaToolSettings", "blockSize": 12, "moveDelay": 0.1, "moveTime": 1})");
        Write("LevelFlowSettings.json", R"({"Class": "LevelFlowSettings", "levelSeries": "Levels/Series"})");
        std::string series = R"({"Class": "LevelSeries", "Days": [{"Levels": [)";
        std::string locator = R"({"Class": "ResourceLocator", "locationsForAssets": [)";
        for (int i = 0; i < kLevels; ++i) {
            const std::string n = std::to_string(i);
            series += (i ? ", \"Levels/L" : "\"Levels/L") + n + "\"";
            // Links a level to its model: level 1 names Items/Map1, this entry maps that address
            // to Map/House1, and that house names the shared Map/Model. The std::string wrapper is
            // needed because two character pointers cannot be added.
            locator += (i ? ", " : "") + std::string(R"({"location": "Map/House)") + n + R"(", "type": "DataAsset", "address": "Items/Map)" + n + "\"}";
            Write("Levels/L" + n + ".json", R"({"Class": "LidoroLevel", "SageHouse": "Items/Map)" + n + "\"}");
            Write("Items/Map" + n + ".json", R"({"Class": "DisplayableInventoryItem", "UniqueId": "Map)" + n + "\"}");
            Write("Map/House" + n + ".json", R"({"Class": "SagaHouse", "Address": "Items/Map)" + n + R"(", "SagaHouseAsset": "Map/Model"})");
        }
        // The text still has its Levels array, day, Days array and outer object open; these four
        // characters close them in that order.
        Write("Levels/Series.json", series + "]}]}");
        Write("ResourceLocator.json", locator + "]}");
        Write("Map/Model.json", R"({"Class": "Template", "Root": {"Name": "MapHouse", "Components": [{"Class": "SagaHouseAsset"}]}})");
        std::filesystem::create_directories(root_ / "Scenes");
        runtime_.GetService<Engine::AssetDatabase>().SetContentRoot(root_);
        // Progress is stored before Build(), which ends by laying the street out.
        runtime_.GetService<Engine::StorageService>().Store().SetInt("zadnjo_nivo", 4);
        runtime_.GetService<Engine::StorageService>().Store().SetInt("zadnjo_nivo_za_pokazuenje", 6);
        Build();
    }
    ~Street() {
        std::error_code ec;
        // The error_code overload reports a file-system error instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::filesystem::remove_all(root_, ec);
    }

    SagaTool* tool = nullptr;
    Engine::Runtime& Runtime() { return runtime_; }

private:
    void Write(const std::string& path, const std::string& text) {
        const auto file = root_ / "Resources" / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    void Build() {
        LidoroInventory::AddInventoryOnSceneIfMissing();
        Engine::SceneObject* root = Engine::SceneObject::Create("Map");
        // Kept inactive until the blocks, truck and content are assigned, so the tool is not
        // switched on half wired.
        root->SetActive(false);
        Engine::SceneObject* content = Engine::SceneObject::Create("Content", root);
        tool = root->AddComponent<SagaTool>();
        for (int b = 0; b < kBlocks; ++b) {
            auto* block = Engine::SceneObject::Create("Block", content)->AddComponent<SagaBlock>();
            for (int i = 0; i < kSpots; ++i) {
                Engine::SceneObject* spotObject = Engine::SceneObject::Create("Spot", block->GetSceneObject());
                // Spots run on across blocks: block 2, spot 3 gets z = 3 x 11 = 33.
                spotObject->GetTransform()->SetLocalPosition({0.0f, 0.0f, 3.0f * (b * kSpots + i)});
                auto* spot = spotObject->AddComponent<SagaHouseLocation>();
                Engine::SceneObject* markerObject = Engine::SceneObject::Create("Marker", spotObject);
                auto* marker = markerObject->AddComponent<SagaLevelMarker>();
                marker->LevelMarker = markerObject->AddComponent<Engine::MeshRenderer>();
                marker->LevelText = markerObject->AddComponent<Engine::TextMesh>();
                spot->SagaLevelMarker = marker;
                block->HouseLocations.emplace_back(spot);
            }
            tool->SagaBlocks.emplace_back(block);
        }
        auto* truck = Engine::SceneObject::Create("Truck", content)->AddComponent<SagaTruck>();
        auto* road = Engine::SceneObject::Create("Road", content)->AddComponent<Engine::BezierPath>();
        road->SetControlPoints({{2, 0, -30}, {2, 0, 0}, {2, 0, 40}, {2, 0, 70}, {-40, 0, 70}, {-40, 0, 20}, {-40, 0, -10}, {-40, 0, -30}}, true);
        truck->pathCreator = road;
        tool->SagaTruck = truck;
        tool->Content = content->GetTransform();
        root->SetActive(true);
        runtime_.RunFrames(1);
        tool->UpdateSaga(false);
    }

    // Members are destroyed in reverse order, so the runtime goes while the data folder object
    // still exists; keep data_ ahead of runtime_.
    TestSupport::ScopedDataFolder data_;
    std::filesystem::path root_;
    Engine::Runtime runtime_;
};

// The counters are static and keep growing, so the starting values are subtracted: a rise of 1200
// over 100 iterations reports 12.
void Report(benchmark::State& state, long long loads, long long gets) {
    const double n = static_cast<double>(state.iterations());
    state.counters["house_loads"] = static_cast<double>(SagaHouseLocation::houseLoads - loads) / n;
    state.counters["pool_gets"] = static_cast<double>(SagaHouseLocation::poolGets - gets) / n;
}

void BM_SagaFullLayout(benchmark::State& state) {
    Street street;
    // Read after Street is built, so its first layout is not counted.
    const long long loads = SagaHouseLocation::houseLoads, gets = SagaHouseLocation::poolGets;
    for (auto _ : state) street.tool->UpdateSaga(false);
    Report(state, loads, gets);
}
BENCHMARK(BM_SagaFullLayout);

void BM_SagaAdvance(benchmark::State& state) {
    Street street;
    // Fetched once before the loop, so the timing covers the advance and not the gathering of
    // slots.
    const std::vector<SagaHouseLocation*> slots = street.tool->Slots();
    Engine::TweenManager& tweens = street.Runtime().GetService<Engine::TweenManager>();
    const long long loads = SagaHouseLocation::houseLoads, gets = SagaHouseLocation::poolGets;
    int made = 0;
    for (auto _ : state) {
        street.tool->currentOffset = 1;  // the laid-out offset: the advance goes from spot H + 1 to H + 2
        benchmark::DoNotOptimize(street.tool->AdvanceOneLevel(6, slots));
        if (++made == 256) {  // the made tweens are dropped now and then, outside the timing
            state.PauseTiming();
            // The loop never steps the runtime, so the tweens do not run to their end and would
            // pile up.
            tweens.KillEverything();
            made = 0;
            state.ResumeTiming();
        }
    }
    Report(state, loads, gets);
}
BENCHMARK(BM_SagaAdvance);

}  // namespace
