/*
 * Lays rim tiles on a ring and checks which ones show, where they lie and which material they
 * carry as frames of 0.1 s go by. The wave computation is tested alone, as a function from
 * positions to groups of indexes. The other tests build a tile set under the fixture, usually run
 * one step so that the tile parents exist, and then drive it from outside through two static
 * events: a style starts the laying, a completed phase ends it. Since those events outlive the
 * fixture, listeners have to be gone when a test ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/EdgeMaking/EdgeMakingController.h"
#include "Scripts/EdgeMaking/EdgeMakingPhase.h"
#include "Scripts/EdgeMaking/EdgeMakingSettings.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesAsset.h"
#include "Scripts/EdgeMaking/EdgeMakingTilesProperties.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Waves = std::vector<std::vector<std::int32_t>>;

// Strips the waves to plain index lists so that they compare with literals. The order inside a
// wave therefore counts as well: {1, 7} would not equal {7, 1}.
Waves Indexes(const std::vector<EdgeMakingTileWave>& waves) {
    Waves out;
    for (const auto& w : waves) out.push_back(w.TileIndexes);
    return out;
}

// Walks the circle in the XZ plane from +X towards +Z. With n = 4 and radius 1 the points are
// (1,0,0), (0,0,1), (-1,0,0) and (0,0,-1), up to rounding. For n = 0 the loop never runs, so
// nothing is divided by zero.
std::vector<glm::vec3> Ring(int n, float radius) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / static_cast<float>(n);
        out.emplace_back(radius * std::cos(a), 0.0f, radius * std::sin(a));
    }
    return out;
}

TEST(EdgeMakingWaves, TheWalkFromTileZeroByNeighbourDistance) {
    // Eight tiles on a ring of radius 1: neighbours 0.765 apart, the next but one 1.414.
    const std::vector<glm::vec3> ring = Ring(8, 1.0f);
    // Measured from the ring rather than written as a number, so that 0.99 of it (about 0.758)
    // falls just short of the first neighbour whatever the rounding.
    const float neighbour = glm::distance(ring[0], ring[1]);
    struct Case {
        const char* name;
        std::vector<glm::vec3> positions;
        float distance;
        Waves waves;
    };
    // The ninth tile lies 9 away from tile 0, its nearest, so no chain with a distance of 1 can
    // get to it.
    std::vector<glm::vec3> withStray = ring;
    withStray.emplace_back(10.0f, 0.0f, 0.0f);
    // Each wave holds the tiles within the distance of a tile in the wave before that are not yet
    // placed, in rising order of index. At 1.5, tile 0 reaches 1 and 7 (0.765) and 2 and 6
    // (1.414), but not 3 and 5 (1.848); these follow in the next wave with 4. In the inclusive
    // case tile 2 is exactly 0.5 from tile 1 and 1.0 from tile 0, so it comes third.
    const std::vector<Case> cases = {
        {"a closed ring runs both ways and meets opposite", ring, 1.0f, {{0}, {1, 7}, {2, 6}, {3, 5}, {4}}},
        {"the distance is inclusive", {{0, 0, 0}, {0, 0, 0.5f}, {0, 0, 1}, {0, 0, -0.5f}}, 0.5f, {{0}, {1, 3}, {2}}},
        {"too short a distance lays tile 0 alone", ring, neighbour * 0.99f, {{0}}},
        {"a long distance reaches two steps a wave", ring, 1.5f, {{0}, {1, 2, 6, 7}, {3, 4, 5}}},
        {"a tile no chain reaches is in no wave", withStray, 1.0f, {{0}, {1, 7}, {2, 6}, {3, 5}, {4}}},
        {"one tile is the first wave", {glm::vec3(3.0f)}, 1.0f, {{0}}},
        {"no tiles, no waves", {}, 1.0f, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Indexes(EdgeMakingTilesAsset::ComputeTileAnimationWaves(c.positions, c.distance)), c.waves) << c.name;
}

// Five tiles on a ring under a pool object, laid by two one-second steps and a pause of 0.5 s.
class EdgeTilesTest : public TestSupport::RuntimeFixture {
protected:
    // The frame length makes the delay of 0.5 s below exactly five steps, which the step counts in
    // the tests rely on.
    EdgeTilesTest() : RuntimeFixture(0.1) {
        settings->delayBetweenLayingTiles = 0.5f;
        settings->layingStartOffset = {0.0f, 2.0f, 0.0f};
        // Tiles have a base scale of 2, so they start at 2 * 0.5 = 1, the scale the laying test
        // looks for.
        settings->layingStartScaleMod = 0.5f;
        settings->layingStartEulerRotation = {0.0f, 0.0f, 40.0f};
        // On five tiles of radius 1, neighbours are 1.176 apart and the next but one 1.902, so 1.3
        // joins direct neighbours only and gives the waves {0}, {1, 4}, {2, 3}. Changing the
        // radius or the count can change the waves.
        settings->neighbourTileDistance = 1.3f;
        settings->layingTweenData = {
            {EdgeMakingLayingTweenType::Position, 1.0f, 0.0f, Engine::Ease::Linear, glm::vec3(0.0f), 0.0f, false, true},
            {EdgeMakingLayingTweenType::Rotation, 1.0f, 0.0f, Engine::Ease::Linear, glm::vec3(0.0f), 0.0f, false, false},
            {EdgeMakingLayingTweenType::Scale, 1.0f, 0.0f, Engine::Ease::Linear, glm::vec3(0.0f), 2.0f, false, false},
        };
        // Moved off the origin so that local and world positions differ, and a mix-up of the two
        // shows in the world position test.
        pool = Engine::SceneObject::Create("Pool");
        pool->GetTransform()->SetLocalPosition({5.0f, 0.0f, 0.0f});
        // Three separate material objects let the tests tell by pointer whether a tile has its own
        // look, the first style or the second.
        templateLook = std::make_shared<Engine::Material>(nullptr, "Coping");
        style.Material = std::make_shared<Engine::Material>(nullptr, "Sand");
        other.Material = std::make_shared<Engine::Material>(nullptr, "Slate");
    }

    // The tile set as a template would hold it: tiles placed round the rim, their records.
    EdgeMakingTilesAsset* MakeTiles(int n, bool withWaves = true) {
        Engine::SceneObject* holder = Engine::SceneObject::Create("EdgeTiles", pool);
        // Inactive while it is being filled, so that the activation at the end finds the settings,
        // the records and the waves complete.
        holder->SetActive(false);
        auto* tiles = holder->AddComponent<EdgeMakingTilesAsset>();
        tiles->SetSettings(settings);
        const std::vector<glm::vec3> ring = Ring(n, 1.0f);
        std::vector<glm::vec3> positions;
        for (int i = 0; i < n; ++i) {
            Engine::SceneObject* tile = Engine::SceneObject::Create("EdgeTile" + std::to_string(i), holder);
            tile->GetTransform()->SetLocalPosition(ring[static_cast<std::size_t>(i)]);
            // Tile 1 of 5 is turned by 72 degrees. InPlace accepts only an unturned tile, so this
            // rotation must be gone once a tile is laid.
            tile->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, 360.0f * static_cast<float>(i) / static_cast<float>(n), 0.0f));
            // A base scale other than 1 tells a tile put back to its BaseScale from one merely
            // reset to unit scale.
            tile->GetTransform()->SetLocalScale(glm::vec3(2.0f));
            EdgeMakingTile record;
            record.TileTransform = tile->GetTransform();
            record.MeshFilter = tile->AddComponent<Engine::MeshFilter>();
            auto* renderer = tile->AddComponent<Engine::MeshRenderer>();
            renderer->SetMaterialAssets({templateLook});
            record.MeshRenderer = renderer;
            // Given in the holder's space, the same as the tile's local position while the holder
            // is its direct parent.
            record.BasePosition = ring[static_cast<std::size_t>(i)];
            record.BaseScale = glm::vec3(2.0f);
            tiles->edgeMakingTiles.push_back(record);
        }
        // Runs after the loop because the waves are worked out from the finished records. Passing
        // false leaves tileWaves for the test to fill.
        if (withWaves) tiles->GenerateTileAnimationWaves();
        holder->SetActive(true);
        return tiles;
    }
    // Visibility is the renderer's enabled flag, not the active state of the object. A tile can be
    // shown and still be far from its place, so tests check both.
    static bool Shown(const EdgeMakingTile& t) { return t.MeshRenderer->IsEnabled(); }
    // Measured against the tile's parent: no offset, no turn, and the recorded scale. The
    // quaternion takes w first, so (1, 0, 0, 0) is the identity. TileTransform must not be null
    // here.
    static bool InPlace(const EdgeMakingTile& t) {
        const Engine::Transform* x = t.TileTransform.Get();
        return glm::length(x->GetLocalPosition()) < 1e-4f && Engine::Rotation::Angle(x->GetLocalRotation(), glm::quat(1, 0, 0, 0)) < 0.01f &&
               glm::length(x->GetLocalScale() - t.BaseScale) < 1e-4f;
    }
    static int CountShown(const EdgeMakingTilesAsset& tiles) {
        int n = 0;
        for (const auto& t : tiles.edgeMakingTiles) n += Shown(t) ? 1 : 0;
        return n;
    }

    // One object shared with the tile sets through SetSettings, so a test can change the values
    // for its own set.
    std::shared_ptr<EdgeMakingSettings> settings = std::make_shared<EdgeMakingSettings>();
    Engine::SceneObject* pool = nullptr;
    std::shared_ptr<Engine::Material> templateLook;
    // The events pass the address of a style, so both live in the fixture rather than in a local
    // that could end too early.
    EdgeMakingTilesProperties style, other;
    TestSupport::LogCapture log;
};

TEST_F(EdgeTilesTest, EnabledTilesHideAndGetParentsInTheirPlaceAtTheStart) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    EXPECT_EQ(CountShown(*tiles), 0);
    // Taken while the tile still hangs directly from the holder, to prove later that putting a
    // parent in between does not move it in the world.
    const glm::vec3 world = tiles->edgeMakingTiles[3].TileTransform->GetPosition();
    Step();
    ASSERT_TRUE(tiles->HasGeneratedParents());
    for (std::size_t k = 0; k < 5; ++k) {
        const EdgeMakingTile& t = tiles->edgeMakingTiles[k];
        ASSERT_NE(t.ParentTransform.Get(), nullptr);
        EXPECT_EQ(t.ParentTransform->GetSceneObject()->GetName(), "Tile Parent " + std::to_string(k));
        EXPECT_EQ(t.TileTransform->GetParent(), t.ParentTransform.Get());
        EXPECT_EQ(t.ParentTransform->GetParent(), tiles->GetTransform());
        // The place on the ring has passed to the parent, which leaves the tile at its local
        // origin. The parent stays at unit scale, so the scale of 2 remains on the tile alone.
        EXPECT_LT(glm::length(t.TileTransform->GetLocalPosition()), 1e-5f);
        EXPECT_EQ(t.ParentTransform->GetLocalScale(), glm::vec3(1.0f));
    }
    EXPECT_LT(glm::distance(tiles->edgeMakingTiles[3].TileTransform->GetPosition(), world), 1e-4f);
    // The ring's waves, stored by the authoring operation.
    EXPECT_EQ(Indexes(tiles->tileWaves), (Waves{{0}, {1, 4}, {2, 3}}));
}

TEST_F(EdgeTilesTest, AStyleLaysTheTilesWaveByWaveWithItsMaterial) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    Step();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    // The first wave starts at once, from the start pose.
    EXPECT_EQ(CountShown(*tiles), 1);
    const EdgeMakingTile& first = tiles->edgeMakingTiles[0];
    EXPECT_TRUE(Shown(first));
    // Compared exactly, because no step has run since the event and no tween has moved the tile
    // yet.
    EXPECT_EQ(first.TileTransform->GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(first.TileTransform->GetLocalScale(), glm::vec3(1.0f));
    // Tiles still hidden have the new material too; only their renderers wait for the wave.
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), style.Material.get());
    Step(5);  // 0.5 s: the second wave
    EXPECT_EQ(CountShown(*tiles), 3);
    EXPECT_TRUE(Shown(tiles->edgeMakingTiles[1]) && Shown(tiles->edgeMakingTiles[4]));
    // This makes 2.5 s since the style. The last wave began at 1.0 s, so its tiles have had 1.5 s
    // to arrive.
    Step(20);
    EXPECT_EQ(CountShown(*tiles), 5);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_TRUE(InPlace(t)) << t.TileTransform->GetSceneObject()->GetName();
    EXPECT_FALSE(tiles->animateTilesCoroutine.IsRunning());
}

TEST_F(EdgeTilesTest, ASecondStyleMidAnimationLaysAgainFromTheFirstWave) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    Step();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    // At 0.7 s the second wave has started (0.5 s) and the third (1.0 s) has not: one tile and two
    // more are shown.
    Step(7);
    ASSERT_EQ(CountShown(*tiles), 3);
    // Tweens of three tiles are counted here. After the restart only tile 0 has any, so the count
    // must fall.
    const std::size_t tweensBefore = Engine::TweenManager::Get().ActiveCount();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&other);
    EXPECT_EQ(CountShown(*tiles), 1) << "hidden again but the first wave";
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), other.Material.get());
    // The old sequences are gone: their tiles wait in the start pose.
    EXPECT_EQ(tiles->tileLayingSequences.size(), 1u);
    EXPECT_LT(Engine::TweenManager::Get().ActiveCount(), tweensBefore);
    // A sequence left over from the first style would move tile 1 off the start pose in this
    // frame.
    Step(1);
    EXPECT_EQ(tiles->edgeMakingTiles[1].TileTransform->GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    // Five steps since the second style, so the second wave comes 0.5 s after the restart and not
    // at the old moment.
    Step(4);
    EXPECT_EQ(CountShown(*tiles), 3);
    // The same style again restarts the same way.
    EdgeMakingController::OnSetEdgeTiles.Invoke(&other);
    EXPECT_EQ(CountShown(*tiles), 1);
}

TEST_F(EdgeTilesTest, ConfirmMidAnimationPutsEveryTileInPlaceIncludingTilesInNoWave) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5, false);
    tiles->tileWaves = {EdgeMakingTileWave({0}), EdgeMakingTileWave({1, 4})};  // 2 and 3 in no wave
    Step();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    // At 0.2 s tile 0 is moving, 1 and 4 wait hidden for their wave, and 2 and 3 would never get a
    // turn. The confirm has to bring all three kinds to the same end.
    Step(2);
    EdgeMakingPhase::OnPhaseCompleted.Invoke();
    EXPECT_FALSE(tiles->animateTilesCoroutine.IsRunning());
    for (const auto& t : tiles->edgeMakingTiles) {
        EXPECT_TRUE(Shown(t));
        EXPECT_TRUE(InPlace(t)) << t.TileTransform->GetSceneObject()->GetName();
    }
    // Nothing moves afterwards.
    Step(30);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_TRUE(InPlace(t));
    EXPECT_EQ(CountShown(*tiles), 5);
}

TEST_F(EdgeTilesTest, WithoutStepsTheTilesWaitInTheStartPoseUntilConfirmed) {
    // With no tweens the waves still show the tiles one after another, but nothing carries them
    // from the start offset to their place.
    settings->layingTweenData.clear();
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    Step();
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    Step(30);
    EXPECT_EQ(CountShown(*tiles), 5);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_EQ(t.TileTransform->GetLocalPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
    EdgeMakingPhase::OnPhaseCompleted.Invoke();
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_TRUE(InPlace(t));
}

TEST_F(EdgeTilesTest, ParentsTurnTowardsTheNextTileOnlyWhenAsked) {
    EdgeMakingTilesAsset* tiles = MakeTiles(4);
    // The parents must exist first, since OrientTiles turns them and not the tiles.
    Step();
    tiles->shouldOrient = true;
    tiles->OrientTiles();
    for (std::size_t i = 0; i < 4; ++i) {
        const Engine::Transform* parent = tiles->edgeMakingTiles[i].ParentTransform.Get();
        // The index wraps, so the last parent faces the first. Parent 0 at (1,0,0) looks at parent
        // 1 at (0,0,1), which is the direction (-0.707, 0, 0.707); the pool's offset cancels out.
        const Engine::Transform* next = tiles->edgeMakingTiles[(i + 1) % 4].ParentTransform.Get();
        EXPECT_LT(glm::distance(parent->Forward(), glm::normalize(next->GetPosition() - parent->GetPosition())), 1e-4f) << i;
    }
    // The parents are still turned from the call above. Laying with the flag off must bring them
    // back to no rotation, not just leave them.
    tiles->shouldOrient = false;
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_LT(Engine::Rotation::Angle(t.ParentTransform->GetLocalRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

TEST_F(EdgeTilesTest, OneTileIsLaidAloneAndOrientationLeavesIt) {
    EdgeMakingTilesAsset* tiles = MakeTiles(1);
    Step();
    // With one tile the next one is the tile itself, so there is no direction to face. The
    // rotation must stay exactly as it was, with no tolerance.
    const glm::quat before = tiles->edgeMakingTiles[0].ParentTransform->GetLocalRotation();
    tiles->shouldOrient = true;
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    EXPECT_EQ(tiles->edgeMakingTiles[0].ParentTransform->GetLocalRotation(), before);
    EXPECT_EQ(CountShown(*tiles), 1);
    EXPECT_EQ(Indexes(tiles->tileWaves), (Waves{{0}}));
}

TEST_F(EdgeTilesTest, AMissingTileObjectIsReportedAndSkippedByEveryStep) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    // Only the transform is cleared. The record keeps its slot, so the set still counts five tiles
    // and the later indexes do not shift.
    tiles->edgeMakingTiles[2].TileTransform = nullptr;
    // Appended after the three generated waves, hence tileWaves[3] in the messages. One index is
    // too high and one below zero, to cover both ends of the range.
    tiles->tileWaves.push_back(EdgeMakingTileWave({7, -1}));
    const std::vector<std::string> problems = tiles->FindProblems();
    EXPECT_EQ(problems, (std::vector<std::string>{"edgeMakingTiles[2].TileTransform: no tile object",
                                                  "tileWaves[3].TileIndexes[0]: tile index 7 is out of range (5 tiles)",
                                                  "tileWaves[3].TileIndexes[1]: tile index -1 is out of range (5 tiles)"}));
    Step();
    // The exact match also shows that FindProblems only returned its list and logged no error of
    // its own.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"EdgeMakingTilesAsset: TileTransform is null at index 2. Please repopulate the array in edit mode."}));
    // The tiles after it still lie in their places.
    EXPECT_NE(tiles->edgeMakingTiles[3].ParentTransform.Get(), nullptr);
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    Step(30);
    EdgeMakingPhase::OnPhaseCompleted.Invoke();
    // Index 2 is left out because InPlace reads through the transform. The error count below still
    // being 1 means laying and confirming did not report the gap again.
    for (std::size_t k : {0u, 1u, 3u, 4u}) EXPECT_TRUE(InPlace(tiles->edgeMakingTiles[k])) << k;
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(EdgeTilesTest, ADisabledTileSetNoLongerListens) {
    EdgeMakingTilesAsset* tiles = MakeTiles(3);
    Step();
    // Switched off after a step, when it was already listening. The unchanged material then shows
    // that the style did not arrive, and the count of 0 that the confirm did not.
    tiles->GetSceneObject()->SetActive(false);
    EdgeMakingController::OnSetEdgeTiles.Invoke(&style);
    EdgeMakingPhase::OnPhaseCompleted.Invoke();
    EXPECT_EQ(CountShown(*tiles), 0);
    for (const auto& t : tiles->edgeMakingTiles) EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), templateLook.get());
}

// The events are static: a tile set that goes with its scene must leave no listener behind.
TEST_F(EdgeTilesTest, TileSetsLeaveTheStaticEventsWhenTheirWorldGoes) {
    // Compared with the count beforehand rather than with zero, so listeners from elsewhere do not
    // disturb the test.
    const std::size_t styles = EdgeMakingController::OnSetEdgeTiles.ListenerCount();
    const std::size_t confirms = EdgeMakingPhase::OnPhaseCompleted.ListenerCount();
    MakeTiles(3);
    Step();
    EXPECT_EQ(EdgeMakingController::OnSetEdgeTiles.ListenerCount(), styles + 1);
    EXPECT_EQ(EdgeMakingPhase::OnPhaseCompleted.ListenerCount(), confirms + 1);
    // Destroys the world in the middle of the test; nothing made in it may be used after this.
    runtime.reset();
    EXPECT_EQ(EdgeMakingController::OnSetEdgeTiles.ListenerCount(), styles);
    EXPECT_EQ(EdgeMakingPhase::OnPhaseCompleted.ListenerCount(), confirms);
}

// A skipped phase with no edge style owned (no inventory here) still finishes the rim: every
// stone in place with its own material.
TEST_F(EdgeTilesTest, ASkippedPhaseWithoutAnOwnedStyleShowsTheStonesInPlace) {
    EdgeMakingTilesAsset* tiles = MakeTiles(5);
    auto* phase = Engine::SceneObject::Create("EdgeMaking")->AddComponent<EdgeMakingPhase>();
    // No step has run since MakeTiles, which put the tiles on the ring at radius 1, yet InPlace
    // wants each at its local origin under a parent.
    phase->OnSkip();
    EXPECT_EQ(CountShown(*tiles), 5);
    for (const auto& t : tiles->edgeMakingTiles) {
        EXPECT_TRUE(InPlace(t));
        EXPECT_EQ(t.MeshRenderer->GetSharedMaterial(), templateLook.get());
    }
}

TEST_F(EdgeTilesTest, TheControllerRaisesTheStyleThenThePlacedEvent) {
    auto* controller = Engine::SceneObject::Create("House")->AddComponent<EdgeMakingController>();
    std::vector<std::string> order;
    // Comparing addresses shows that the very object given to the controller arrives. The fixture
    // pointer serves as the key for removing the listener.
    EdgeMakingController::OnSetEdgeTiles.AddListener([&](const EdgeMakingTilesProperties* p) { order.push_back(p == &style ? "style" : "?"); }, this);
    controller->OnEdgeTilesPlaced.AddListener([&] { order.push_back("placed"); }, this);
    controller->SetEdgeTiles(&style);
    // The lambda refers to the local vector, so it must leave the static event before the test
    // returns.
    EdgeMakingController::OnSetEdgeTiles.RemoveListeners(this);
    EXPECT_EQ(order, (std::vector<std::string>{"style", "placed"}));
}

}  // namespace
