/*
 * Checks a path component built from cubic Bezier control points by asking it for lengths,
 * positions, rotations and nearest distances. Most tests run on a square whose sides are ten units
 * long, so each expected value can be worked out by hand. Straight turns corner points into
 * control points, Make puts them on a fresh object, and the tests then query by distance along the
 * path. The last test swaps the square for a curved segment and then for a single point.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Paths/BezierPath.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

// Straight segments: handles a third of the way along, so distance runs evenly with t.
std::vector<glm::vec3> Straight(const std::vector<glm::vec3>& anchors, bool closed) {
    std::vector<glm::vec3> out;
    const std::size_t n = anchors.size();
    // An open path has one segment fewer than it has anchors, so at least one anchor is needed or
    // the unsigned subtraction wraps round.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // The modulo matters for a closed path: its last segment runs from the final anchor back
        // to the first.
        const glm::vec3 a = anchors[i], b = anchors[(i + 1) % n];
        out.push_back(a);
        out.push_back(a + (b - a) / 3.0f);
        out.push_back(a + (b - a) * (2.0f / 3.0f));
    }
    // Each segment pushes its start and two handles but not its end. A closed path gets its last
    // end from the first point, so the square gives 12 points, while an open one needs the end
    // added: 3 * 3 + 1 = 10.
    if (!closed) out.push_back(anchors.back());
    return out;
}

class BezierPathTest : public TestSupport::RuntimeFixture {
protected:
    BezierPath* Make(const std::vector<glm::vec3>& anchors, bool closed) {
        auto* path = SceneObject::Create("Road")->AddComponent<BezierPath>();
        path->SetControlPoints(Straight(anchors, closed), closed);
        return path;
    }
};

void ExpectPointNear(glm::vec3 a, glm::vec3 b) { EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z; }

// A 10 x 10 square loop from the origin, anticlockwise seen from above.
const std::vector<glm::vec3> kSquare{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};

struct DistanceCase {
    const char* name;
    bool closed;
    float distance;
    glm::vec3 point;
};
void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }

class PointAtDistance : public BezierPathTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(PointAtDistance, WrapsOnALoopAndClampsOnAnOpenPath) {
    const DistanceCase& c = GetParam();
    BezierPath* path = Make(kSquare, c.closed);
    // Four sides of 10 when closed; the open path lacks the side from (0, 0, 10) back to the
    // origin.
    EXPECT_NEAR(path->GetLength(), c.closed ? 40.0f : 30.0f, 1e-3f);
    ExpectPointNear(path->GetPointAtDistance(c.distance), c.point);
}

// Distance 25 uses up two sides and goes 5 into the third, giving (5, 0, 10). On the loop, 45
// becomes 45 - 40 = 5, and -5 becomes 35, which is 5 down the last side.
INSTANTIATE_TEST_SUITE_P(Table, PointAtDistance,
                         ::testing::Values(DistanceCase{"Start", true, 0.0f, {0, 0, 0}}, DistanceCase{"FirstSide", true, 4.0f, {4, 0, 0}},
                                           DistanceCase{"Corner", true, 10.0f, {10, 0, 0}},
                                           DistanceCase{"ThirdSide", true, 25.0f, {5, 0, 10}},
                                           DistanceCase{"WholeLoopIsTheStart", true, 40.0f, {0, 0, 0}},
                                           DistanceCase{"BeyondTheEndWraps", true, 45.0f, {5, 0, 0}},
                                           DistanceCase{"NegativeWraps", true, -5.0f, {0, 0, 5}},
                                           DistanceCase{"OpenBeyondTheEndClamps", false, 99.0f, {0, 0, 10}},
                                           DistanceCase{"OpenNegativeClamps", false, -3.0f, {0, 0, 0}},
                                           DistanceCase{"NotFiniteIsTheStart", true, NAN, {0, 0, 0}}));

TEST_F(BezierPathTest, ClosestDistanceIsThatOfTheNearestPointOfThePath) {
    BezierPath* path = Make(kSquare, true);
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({3, 5, -2}), 3.0f, 1e-3f);
    // The nearest point is (10, 0, 6) on the second side: 10 + 6 = 16. The next check lands on (0,
    // 0, 9), one unit into the fourth side, so 30 + 1.
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({12, 0, 6}), 16.0f, 1e-3f);
    EXPECT_NEAR(path->GetClosestDistanceAlongPath({-1, 0, 9}), 31.0f, 1e-3f);
    // Round trip: the point at a distance is closest at that distance.
    for (float d : {1.5f, 13.0f, 27.25f, 38.0f}) EXPECT_NEAR(path->GetClosestDistanceAlongPath(path->GetPointAtDistance(d)), d, 1e-3f);
}

TEST_F(BezierPathTest, RotationFacesTheDirectionOfTravel) {
    BezierPath* path = Make(kSquare, true);
    ExpectPointNear(Rotation::Forward(path->GetRotationAtDistance(5.0f)), {1, 0, 0});
    ExpectPointNear(Rotation::Forward(path->GetRotationAtDistance(15.0f)), {0, 0, 1});
    ExpectPointNear(Rotation::Up(path->GetRotationAtDistance(15.0f)), {0, 1, 0});
}

TEST_F(BezierPathTest, QueriesAreInWorldSpaceAndFollowTheObject) {
    BezierPath* path = Make(kSquare, true);
    // Measured before the object moves, so a length kept from this call would fail the check after
    // scaling.
    EXPECT_NEAR(path->GetLength(), 40.0f, 1e-3f);
    path->GetTransform()->SetPosition({100, 0, 0});
    path->GetTransform()->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(path->GetLength(), 80.0f, 1e-2f);
    // Distance is in world units: 10 along the doubled path is 5 in local space, which scales back
    // to 10 and shifts by 100.
    ExpectPointNear(path->GetPointAtDistance(10.0f), {110, 0, 0});
}

TEST_F(BezierPathTest, CurvedSegmentsMeasureTheirArcAndTooFewPointsAreAPoint) {
    // A quarter circle of radius 10 approximated by the usual handle length.
    const float k = 0.5523f * 10.0f;
    auto* path = SceneObject::Create("Arc")->AddComponent<BezierPath>();
    path->SetControlPoints({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}}, false);
    EXPECT_NEAR(path->GetLength(), 10.0f * 3.14159265f / 2.0f, 0.05f);
    // Half the arc is 45 degrees round the circle, where both coordinates are 10 * cos(45) =
    // 7.071.
    ExpectPointNear(path->GetPointAtDistance(path->GetLength() / 2.0f), {7.071f, 0, 7.071f});

    // Replaces the arc on the same component, so nothing of the earlier four points may linger in
    // the length or the segment count.
    path->SetControlPoints({{1, 2, 3}}, false);
    EXPECT_EQ(path->SegmentCount(), 0);
    EXPECT_FLOAT_EQ(path->GetLength(), 0.0f);
    ExpectPointNear(path->GetPointAtDistance(5.0f), {1, 2, 3});
}

}  // namespace
