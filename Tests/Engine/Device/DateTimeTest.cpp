/*
 * Tests a date and time value counted in ticks from the start of year one, and the local clock
 * service built on it. The value tests convert between civil fields and ticks, add hours and probe
 * the limits of the range. The clock tests then cover its ways of running: pinned and moved by
 * hand, started at a given time and carried on by frames, or read from the system's local time.
 */
#include "Engine/Device/DateTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <array>
#include <ostream>
#include <stdexcept>

#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"

namespace {

// One moment given both as civil fields and as ticks since 0001-01-01 00:00:00, so a row checks
// both directions of the conversion.
struct CivilCase {
    int y, mo, d, h, mi, s;
    std::int64_t ticks;
};

void PrintTo(const CivilCase& c, std::ostream* os) { *os << c.y << "-" << c.mo << "-" << c.d; }

class DateTimeCivil : public ::testing::TestWithParam<CivilCase> {};

}  // namespace

TEST_P(DateTimeCivil, TicksCountFromYearOne) {
    const CivilCase& c = GetParam();
    const Engine::DateTime t = Engine::DateTime::FromCivil(c.y, c.mo, c.d, c.h, c.mi, c.s);
    EXPECT_EQ(t.Ticks(), c.ticks);
    const Engine::DateTime back = Engine::DateTime::FromTicks(c.ticks);
    EXPECT_EQ((std::array<int, 6>{back.Year(), back.Month(), back.Day(), back.Hour(), back.Minute(), back.Second()}),
              (std::array<int, 6>{c.y, c.mo, c.d, c.h, c.mi, c.s}));
}

// The rows include both ends of the range and 29 February 2000, a leap day in a century year.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeCivil,
                         ::testing::Values(CivilCase{1, 1, 1, 0, 0, 0, 0},
                                           CivilCase{1970, 1, 1, 0, 0, 0, Engine::DateTime::kUnixEpochTicks},
                                           CivilCase{2000, 2, 29, 12, 30, 15, 630874242150000000},
                                           CivilCase{2026, 12, 23, 13, 0, 0, 639336276000000000},
                                           CivilCase{9999, 12, 31, 23, 59, 59, 3155378975990000000}));

TEST(DateTime, AddHoursCrossesDaysMonthsAndLeapYears) {
    const auto t = Engine::DateTime::FromCivil(2024, 2, 28, 20, 0, 0);
    EXPECT_EQ(t.AddHours(6).ToString(), "2024-02-29 02:00:00");
    // Thirty hours on from 20:00 on the 28th passes over all of the 29th, which exists because
    // 2024 is a leap year.
    EXPECT_EQ(t.AddHours(24 + 6).ToString(), "2024-03-01 02:00:00");
    EXPECT_EQ(t.AddHours(-20.5).ToString(), "2024-02-27 23:30:00");
    // 1/3600 has no exact double, yet the result must be exactly one second's worth of ticks.
    EXPECT_EQ(t.AddHours(1.0 / 3600).Ticks() - t.Ticks(), Engine::DateTime::kTicksPerSecond);
}

TEST(DateTime, ImpossibleDatesAndOverflowAreErrors) {
    EXPECT_THROW(Engine::DateTime::FromCivil(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(Engine::DateTime::FromCivil(2024, 13, 1), std::invalid_argument);
    EXPECT_THROW(Engine::DateTime::FromCivil(0, 1, 1), std::invalid_argument);
    // Hour 24 is refused, not carried over to the next day.
    EXPECT_THROW(Engine::DateTime::FromCivil(2024, 1, 1, 24), std::invalid_argument);
    EXPECT_THROW(Engine::DateTime::FromTicks(-1), std::out_of_range);
    EXPECT_THROW(Engine::DateTime::FromCivil(9999, 12, 31, 23).AddHours(2), std::out_of_range);
    EXPECT_THROW(Engine::DateTime().AddHours(-1), std::out_of_range);
    // Converting a double this large to a 64-bit integer is undefined, so the range has to be
    // checked before the conversion.
    EXPECT_THROW(Engine::DateTime().AddHours(1e300), std::out_of_range);
}

TEST(LocalClock, PinnedClockIsTheTestsToMove) {
    Engine::Runtime runtime;
    auto& clock = runtime.GetService<Engine::LocalClock>();
    // Advancing by hand requires a pinned clock, so this must fail until Pin is called.
    EXPECT_THROW(clock.AdvanceHours(1), std::logic_error);
    clock.Pin(Engine::DateTime::FromCivil(2026, 12, 23, 9));
    clock.AdvanceHours(26);
    EXPECT_EQ(clock.Now().ToString(), "2026-12-24 11:00:00");
    EXPECT_EQ(clock.NowTicks(), clock.Now().Ticks());
    clock.Unpin();
    EXPECT_FALSE(clock.IsPinned());
}

TEST(LocalClock, SystemTimeIsLocalNotUtc) {
    const char* old = getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. From here on, old only tells
    // whether TZ was set at all.
    const std::string saved = old ? old : "";
    // Returns how many hours local time is ahead of UTC in the given zone. It changes TZ for the
    // whole process, which is why the test puts the old value back at the end.
    auto offsetHours = [](const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
        const std::int64_t utc = Engine::DateTime::kUnixEpochTicks + std::int64_t(time(nullptr)) * Engine::DateTime::kTicksPerSecond;
        return double(Engine::LocalClock::SystemNow().Ticks() - utc) / double(Engine::DateTime::kTicksPerHour);
    };
    // The two times are read one after the other and time() gives whole seconds; 0.01 hours allows
    // 36 seconds of difference.
    EXPECT_NEAR(offsetHours("UTC0"), 0.0, 0.01);
    EXPECT_NEAR(offsetHours("EST+5"), -5.0, 0.01);  // POSIX signs: west of Greenwich is positive
    EXPECT_NEAR(offsetHours("XYZ-3"), 3.0, 0.01);
    if (old) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        // Unset instead of set to an empty string, since the two are different states of the
        // environment.
        unsetenv("TZ");
    }
    tzset();
}

TEST(LocalClock, StartedClockRunsOnWithUnscaledTime) {
    Engine::RuntimeOptions options;
    // Four frames of 0.25 make one second, just enough to carry 23:59:59 over into the new year.
    options.fixedDelta = 0.25;
    Engine::Runtime runtime(options);
    runtime.GetTime().timeScale = 0.0;  // a paused game: the wall clock still runs
    auto& clock = runtime.GetService<Engine::LocalClock>();
    clock.StartAt(*Engine::LocalClock::Parse("2026-12-31 23:59:59"));
    EXPECT_EQ(clock.Now().ToString(), "2026-12-31 23:59:59");
    runtime.RunFrames(4);
    EXPECT_EQ(clock.Now().ToString(), "2027-01-01 00:00:00");
    // A started clock moves with the frames, so it doesn't count as pinned.
    EXPECT_FALSE(clock.IsPinned());
}

TEST(LocalClock, ParseTakesOnlyRealTimesInTheOneForm) {
    EXPECT_EQ(Engine::LocalClock::Parse("2028-02-29 07:08:09")->ToString(), "2028-02-29 07:08:09");
    // Besides wrong shapes and stray spaces, the list holds well-formed texts for times that don't
    // exist, such as 29 February 2027 and hour 24.
    for (const char* bad : {"", "2026-12-24", "2026-12-24T10:00:00", "2026-13-01 00:00:00", "2027-02-29 00:00:00", "2026-12-24 24:00:00",
                            "2026-12-24 10:00:0x", "0000-01-01 00:00:00", " 2026-12-24 10:00:00", "2026-12-24 10:00:00 "})
        EXPECT_FALSE(Engine::LocalClock::Parse(bad)) << bad;
}
