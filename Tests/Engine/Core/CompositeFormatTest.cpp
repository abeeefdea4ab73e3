/*
 * Checks that numbered placeholders are filled from a list of arguments, and that malformed text
 * is shown raw instead of failing. One table drives both entry points: TryFormat reports whether
 * the text was well formed, while Format returns the text to show. A separate test covers the
 * error that Format logs.
 */
#include "Engine/Core/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Support/LogCapture.h"

namespace {

struct FormatCase {
    const char* format;
    std::vector<std::string> args;
    const char* expected;
    bool wellFormed;
};

TEST(CompositeFormat, FillsOrShowsTheRawText) {
    // A positive width pads on the left, so {0,5} turns "42" into three spaces and 42; a negative
    // one pads on the right.
    const FormatCase cases[] = {
        {"{0}", {"250"}, "250", true},
        {"${0} left of {1}", {"10", "90"}, "$10 left of 90", true},
        {"{1}{0}{1}", {"a", "b"}, "bab", true},
        {"[{0,5}]", {"42"}, "[   42]", true},
        {"[{0,-4}]", {"42"}, "[42  ]", true},
        {"{0:N0} coins", {"7"}, "7 coins", true},
        {"{{0}} is {0}", {"x"}, "{0} is x", true},
        {"no fields", {}, "no fields", true},
        {"{0", {"1"}, "{0", false},
        {"0}", {"1"}, "0}", false},
        {"{1}", {"1"}, "{1}", false},
        {"{x}", {"1"}, "{x}", false},
        {"{}", {"1"}, "{}", false},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.format);
        std::string out;
        EXPECT_EQ(Engine::CompositeFormat::TryFormat(c.format, c.args, out), c.wellFormed);
        TestSupport::LogCapture log;
        EXPECT_EQ(Engine::CompositeFormat::Format(c.format, c.args), c.expected);
    }
}

TEST(CompositeFormat, AMalformedTextIsLoggedOnce) {
    TestSupport::LogCapture log;
    // {9} has no argument, so the whole text counts as malformed and even {0} stays unfilled.
    Engine::CompositeFormat::Format("{0} and {9}", {"a"});
    Engine::CompositeFormat::Format("{0} and {9}", {"a"});
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Malformed format text \"{0} and {9}\" for 1 argument(s); showing it as it stands"});
}

}  // namespace
