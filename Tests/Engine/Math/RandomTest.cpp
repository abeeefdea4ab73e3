/*
 * Tests the seeded random generator: repeatable sequences, integer and float ranges, and points in
 * unit shapes. Seeds are fixed throughout, so even the checks on distribution give the same
 * outcome from run to run.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <glm/geometric.hpp>

#include "Engine/Math/Random.h"

using Engine::Random;

namespace {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint32_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.NextUInt());
        sb.push_back(b.NextUInt());
        sc.push_back(c.NextUInt());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    a.SetSeed(42);
    EXPECT_EQ(a.NextUInt(), sa[0]);
}

TEST(Random, KnownFirstValuesForAFixedSeed) {
    // Pins the generator: saved seeds and recorded runs must replay the same way forever.
    Random r(7);
    for (int expected : {26, 81, 71, 21, 36, 70}) EXPECT_EQ(r.Range(0, 100), expected);
}

TEST(Random, IntRangeExcludesTheTop) {
    Random r(1);
    std::array<int, 5> seen{};
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        // Shifts the values -2 to 2 onto the indices 0 to 4.
        ++seen[static_cast<std::size_t>(v + 2)];
    }
    // An even spread would give 400 of the 2000 draws to each value, so 300 leaves a wide margin.
    for (int count : seen) EXPECT_GT(count, 300);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(Random, FullIntRangeDoesNotOverflow) {
    Random r(3);
    for (int i = 0; i < 100; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int. The lowest int is written as a
        // subtraction because 2147483648 is not an int literal.
        const int v = r.Range(-2147483647 - 1, 2147483647);
        EXPECT_LT(v, 2147483647);
    }
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(9);
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // The extremes drawn must come within 0.001 of both ends, which a generator stuck in part of
    // the range would fail.
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
}

TEST(Random, PointsInsideAndOnTheUnitShapes) {
    Random r(11);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.0f);
        EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f);
        EXPECT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
    }
}

}  // namespace
