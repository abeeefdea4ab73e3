/*
 * Checks a chainable hash builder: raw bytes must give the standard FNV-1a values, and the typed
 * adders must feed it bytes in a fixed, unambiguous way. Doubles are reduced to steps before
 * hashing, so tiny differences disappear.
 */
#include "Engine/Core/HashBuilder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

std::uint64_t Quantised(double v) { return Engine::HashBuilder().AddQuantised(v, 1e-4).Value(); }

}  // namespace

TEST(HashBuilder, IsTheStandardSixtyFourBitHashOfItsBytes) {
    // FNV-1a reference values: the empty input and "a".
    EXPECT_EQ(Engine::HashBuilder().Value(), 0xcbf29ce484222325ull);
    EXPECT_EQ(Engine::HashBuilder().AddBytes("a", 1).Value(), 0xaf63dc4c8601ec8cull);
    // Integers as little-endian bytes.
    const unsigned char le[8] = {0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0};
    // The low byte goes first whatever the machine's byte order.
    EXPECT_EQ(Engine::HashBuilder().AddUInt64(0x01020304).Value(), Engine::HashBuilder().AddBytes(le, 8).Value());
}

TEST(HashBuilder, StringsKeepTheirBoundaries) {
    // Hashing the characters alone would feed "abc" in both cases and make them equal.
    EXPECT_NE(Engine::HashBuilder().AddString("ab").AddString("c").Value(), Engine::HashBuilder().AddString("a").AddString("bc").Value());
    EXPECT_NE(Engine::HashBuilder().AddString("").Value(), Engine::HashBuilder().Value());
}

TEST(HashBuilder, FloatsHashTheSameBelowTheStepAndDifferAboveIt) {
    EXPECT_EQ(Quantised(1.0), Quantised(1.0 + 3e-5));
    EXPECT_EQ(Quantised(0.0), Quantised(-0.0));
    // This is -0.4 of a step and must share zero's step; rounding down would put it in step -1.
    EXPECT_EQ(Quantised(0.0), Quantised(-4e-5));
    EXPECT_NE(Quantised(1.0), Quantised(1.0 + 1e-4));
    EXPECT_NE(Quantised(1.0), Quantised(-1.0));
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(Quantised(inf), Quantised(-inf));
    EXPECT_NE(Quantised(nan), Quantised(inf));
    EXPECT_EQ(Quantised(nan), Quantised(-nan));
    // Far past what an int64 of steps holds is still a value, not undefined behaviour.
    EXPECT_NE(Quantised(1e300), Quantised(-1e300));
    // Both exceed the int64 step range, so clamping to its limit would wrongly make them equal.
    EXPECT_NE(Quantised(1e300), Quantised(2e300));
}
