/*
 * Checks the shipped pool and house models in two ways. The first tests read the mesh files
 * directly, without a runtime, and examine geometry: where a mesh covers the ground plane, how
 * high it reaches and which way its faces point. The last one loads the shipped assets in a
 * runtime, puts each pool with each house and looks for the parts that filling needs. Both use the
 * default content root, so they depend on the real content being there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Mesh/MeshFile.h"

// The models Tools/generate_content.py writes: each pool's ground has an opening exactly
// where its pit is, the floor and ground face up and the walls face into the pit.
namespace {

// One pool model: its folder below Models and a point that must lie in its opening.
struct PoolModelCase {
    std::string pool;
    glm::vec2 inside;  // a point of the footprint, on the ground plane
};

// googletest finds this by argument-dependent lookup and prints the pool's name for a parameter
// instead of its raw bytes.
void PrintTo(const PoolModelCase& c, std::ostream* os) { *os << c.pool; }

// A failed load is recorded with the loader's message, but the test goes on and gets null, so
// callers must ASSERT on the result before using it.
std::unique_ptr<Engine::Mesh> LoadModel(const std::string& relative) {
    const auto path = Engine::AssetDatabase::DefaultContentRoot() / "Resources" / "Models" / relative;
    std::string error;
    auto mesh = Engine::MeshFile::Load(path.string(), error);
    EXPECT_NE(mesh, nullptr) << error;
    return mesh;
}

// Whether the point lies in the XZ shadow of a triangle of the mesh.
bool Covers(const Engine::Mesh& mesh, glm::vec2 p) {
    const auto& v = mesh.GetVertices();
    const auto& t = mesh.GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const glm::vec2 a(v[t[i]].x, v[t[i]].z), b(v[t[i + 1]].x, v[t[i + 1]].z), c(v[t[i + 2]].x, v[t[i + 2]].z);
        // The sign tells on which side of the line p0-p1 the point q lies; zero means on the line.
        auto side = [](glm::vec2 p0, glm::vec2 p1, glm::vec2 q) { return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x); };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Inside means on the same side of all three edges. Both signs are accepted, so winding
        // doesn't matter, and an edge counts as covered. For a (0,0), b (4,0), c (0,4) the point
        // (1,1) gives 4, 8, 4 and is inside, while (5,1) gives 4, -8 and is outside.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// The geometric normal of every triangle, from its winding.
template <class F>
void ForEachFaceNormal(const Engine::Mesh& mesh, F f) {
    const auto& v = mesh.GetVertices();
    const auto& t = mesh.GetTriangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // Vertex order decides the direction: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0), straight
        // up, and swapping the last two gives straight down.
        const glm::vec3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The second argument is the triangle's centre. A triangle without area has no direction,
        // so its normal becomes NaN and fails the comparisons in the callbacks.
        f(glm::normalize(n), (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f);
    }
}

class SliceModelsTest : public ::testing::TestWithParam<PoolModelCase> {};

TEST_P(SliceModelsTest, GroundOpensOverThePitAndFacesAreTheRightWay) {
    const std::string dir = GetParam().pool + "/";
    auto ground = LoadModel(dir + "Ground.obj");
    auto bottom = LoadModel(dir + "Bottom.obj");
    auto sides = LoadModel(dir + "Sides.obj");
    auto water = LoadModel(dir + "Water.obj");
    ASSERT_TRUE(ground && bottom && sides && water);

    EXPECT_FALSE(Covers(*ground, GetParam().inside));
    // The origin lies in the opening of each pool, and the check on the walls below builds on
    // that.
    EXPECT_FALSE(Covers(*ground, {0.0f, 0.0f}));
    // Guards against a ground mesh that is empty or missing around the pool, which would pass the
    // two checks above.
    EXPECT_TRUE(Covers(*ground, {14.0f, 14.0f}));
    EXPECT_TRUE(Covers(*bottom, GetParam().inside));
    EXPECT_TRUE(Covers(*water, GetParam().inside));
    // The highest point is tested, so the whole floor has to lie deeper than 1 below the ground
    // plane.
    EXPECT_LT(bottom->GetBounds().GetMax().y, -1.0f);

    ForEachFaceNormal(*ground, [](glm::vec3 n, glm::vec3) { EXPECT_GT(n.y, 0.99f); });
    ForEachFaceNormal(*bottom, [](glm::vec3 n, glm::vec3) { EXPECT_GT(n.y, 0.99f); });
    ForEachFaceNormal(*sides, [](glm::vec3 n, glm::vec3 centre) {
        // A wall faces the pit if its normal points back towards the origin. With its centre at
        // (3,0), a normal of (-1,0) gives -3 and passes; (1,0) gives 3 and fails. Height is left
        // out.
        EXPECT_LT(glm::dot(glm::vec2(n.x, n.z), glm::vec2(centre.x, centre.z)), 0.0f);
    });
}

// A new pool model needs its own entry, with a point that its ground leaves open and its floor and
// water cover.
INSTANTIATE_TEST_SUITE_P(Pools, SliceModelsTest,
                         ::testing::Values(PoolModelCase{"PoolRounded", {2.0f, 1.2f}}, PoolModelCase{"PoolRound", {1.5f, 1.5f}},
                                           PoolModelCase{"PoolLap", {3.5f, -0.8f}}));

TEST(SliceHouseModelsTest, EveryHouseHasAClosedLookingShellAboveTheGround) {
    for (const char* name : {"HouseGable", "HouseL", "HouseTower"}) {
        auto house = LoadModel(std::string("Houses/") + name + ".obj");
        ASSERT_NE(house, nullptr) << name;
        EXPECT_GT(house->GetTriangleCount(), 10u) << name;
        // The small margin lets a base at height zero pass despite rounding.
        EXPECT_GE(house->GetBounds().GetMin().y, -0.001f) << name;
        // Behind the garden, clear of every pool's footprint.
        EXPECT_LT(house->GetBounds().GetMax().z, -3.0f) << name;
    }
}

}  // namespace

#include "Engine/Core/SceneObject.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Pool/PoolObject.h"
#include "Scripts/PoolFilling/PoolFillingController.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class SliceContentTest : public TestSupport::RuntimeFixture {};

// Three houses and three pools make nine pairs, all under one log capture, so an error from any
// pair fails the check at the end.
TEST_F(SliceContentTest, EveryShippedHouseTakesEveryShippedPoolWithoutContentErrors) {
    TestSupport::LogCapture log;
    auto& assets = runtime->GetService<Engine::AssetDatabase>();
    // Must come before the first Load, which would otherwise look in another content root.
    assets.SetContentRoot(Engine::AssetDatabase::DefaultContentRoot());
    for (const char* houseName : {"HouseGable", "HouseL", "HouseTower"}) {
        for (const char* poolName : {"PoolRounded", "PoolRound", "PoolLap"}) {
            auto house = assets.Load<House>(std::string("Data/Houses/") + houseName);
            auto pool = assets.Load<PoolObject>(std::string("Data/Pools/") + poolName);
            ASSERT_TRUE(house && pool) << houseName << " " << poolName;
            // The level finds them by address, through the resource locator.
            EXPECT_EQ(Ombrix::Kerno::ResourceableAssets::Resourceables::Load<House>(house->GetAddress()), house);
            EXPECT_EQ(Ombrix::Kerno::ResourceableAssets::Resourceables::Load<PoolObject>(pool->GetAddress()), pool);
            Engine::SceneObject* holder = Engine::SceneObject::Create("Holder");
            HouseController* houseModel = house->InstantiateHouse(holder);
            ASSERT_NE(houseModel, nullptr);
            PoolController* poolModel = pool->InstantiatePool(houseModel->PoolHolder.Get());
            ASSERT_NE(poolModel, nullptr);
            EXPECT_NE(poolModel->GetEdgeOutline(), nullptr);
            PoolFillingController* filling = poolModel->PoolFillingController.Get();
            ASSERT_NE(filling, nullptr);
            ASSERT_NE(filling->fillSettings, nullptr);
            // Start has to be below end, or the water would sink while filling.
            EXPECT_LT(filling->fillSettings->GetFillStartYPos(), filling->fillSettings->GetFillEndYPos());
            ASSERT_TRUE(filling->poolWaterPlane.IsAlive());
            // The plane is hidden in the shipped model because FillPool is what switches it on.
            EXPECT_FALSE(filling->poolWaterPlane->IsActiveSelf());
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Error).empty()) << log.Lines().front();
}

}  // namespace
