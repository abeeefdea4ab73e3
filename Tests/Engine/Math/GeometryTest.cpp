// Plane, ray, box and rectangle queries.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "Engine/Math/Bounds.h"
#include "Engine/Math/Plane.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Rect.h"

using namespace Engine;

namespace {

TEST(Plane, FromNormalAndPointWithRayAndClosestPoint) {
    const Plane ground({0, 2, 0}, {0, 1, 0});  // y = 1, normal normalised
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0f);
    EXPECT_EQ(ground.ClosestPointOnPlane({5, 4, -2}), glm::vec3(5, 1, -2));
    float enter = 0;
    ASSERT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -2, 0}), enter));
    // The distance is in world units, not multiples of the direction passed in: from y = 5 down to
    // y = 1 is 4, even though the direction has length 2.
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter)) << "plane behind the ray";
    EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter)) << "parallel";
}

struct BoxRayCase {
    const char* name;
    Ray ray;
    bool hits;
    float distance;
};
void PrintTo(const BoxRayCase& c, std::ostream* os) { *os << c.name; }
class BoundsRay : public ::testing::TestWithParam<BoxRayCase> {};
TEST_P(BoundsRay, SlabTest) {
    // The arguments are centre and full size, so the box spans -1 to 1 on each axis.
    const Bounds box({0, 0, 0}, {2, 2, 2});
    float d = -1;
    EXPECT_EQ(box.IntersectRay(GetParam().ray, d), GetParam().hits);
    // On a miss the distance is not checked, so the 0 in those rows is only a filler.
    if (GetParam().hits) {
        EXPECT_NEAR(d, GetParam().distance, 1e-5f);
    }
}
// Front travels from z = -5 to the face at z = -1, which is 4. Diagonal goes from (-3, -3) to the
// edge at (-1, -1), which is 2 * sqrt(2). A ray that starts inside reports 0. ParallelOutside has
// no y movement, so it can never enter the y slab, and Miss starts at y = 3 and climbs further
// away.
INSTANTIATE_TEST_SUITE_P(Table, BoundsRay,
                         ::testing::Values(BoxRayCase{"Front", Ray({0, 0, -5}, {0, 0, 1}), true, 4},
                                           BoxRayCase{"Inside", Ray({0, 0, 0}, {1, 0, 0}), true, 0},
                                           BoxRayCase{"Behind", Ray({0, 0, 5}, {0, 0, 1}), false, 0},
                                           BoxRayCase{"ParallelOutside", Ray({0, 3, -5}, {0, 0, 1}), false, 0},
                                           BoxRayCase{"Diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.828427f},
                                           BoxRayCase{"Miss", Ray({0, 3, -5}, {0, 0.1f, 1}), false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Bounds, ContainsIntersectsGrowsAndCorners) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    // Boxes include their max corner, and two boxes that share just a corner intersect. Rect below
    // behaves the other way on both counts.
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_FALSE(b.Contains({1.01f, 0.5f, 0.5f}));
    EXPECT_TRUE(b.Intersects(Bounds::FromMinMax({1, 1, 1}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds::FromMinMax({1.1f, 0, 0}, {2, 1, 1})));
    b.Encapsulate(glm::vec3(3, -1, 0.5f));
    EXPECT_EQ(b.GetMin(), glm::vec3(0, -1, 0));
    EXPECT_EQ(b.GetMax(), glm::vec3(3, 1, 1));
    // The amount is added to the full size, so each face moves by half of it: the minimum goes
    // from (0, -1, 0) to (-1, -2, -1) and the maximum from (3, 1, 1) to (4, 2, 2).
    b.Expand(2.0f);
    EXPECT_EQ(b.GetMin(), glm::vec3(-1, -2, -1));
    const auto corners = b.GetCorners();
    EXPECT_EQ(corners[0], b.GetMin());
    EXPECT_EQ(corners[7], b.GetMax());
    EXPECT_EQ(b.ClosestPoint({10, 0, 0}), glm::vec3(4, 0, 0));
}

TEST(Rect, ContainsAndOverlaps) {
    const Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.Contains({0, 0}));
    EXPECT_FALSE(r.Contains({10, 2})) << "the max edge is outside";
    // A start of (10, 5) with size (-10, -5) covers x from 0 to 10 and y from 0 to 5.
    EXPECT_TRUE(Rect(10, 5, -10, -5).Contains({5, 2})) << "negative sizes extend the other way";
    EXPECT_TRUE(r.Overlaps(Rect(9, 4, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))) << "touching edges do not overlap";
}

}  // namespace
