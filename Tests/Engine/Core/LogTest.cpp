#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace {

// Lines are delivered whole and in order, also when a sink logs or adds and removes sinks while
// a line passes (lines share reused storage).
TEST(LogTest, ASinkThatLogsOrChangesSinksGetsWholeLinesInOrder) {
    const Engine::LogLevel stderrLevel = Engine::Log::GetStderrLevel();
    Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
    std::vector<std::string> outer, inner;
    int late = -1;
    int lateCalls = 0;
    const int innerId = Engine::Log::AddSink([&](const Engine::LogEntry& e) { inner.push_back(e.message); });
    const int outerId = Engine::Log::AddSink([&](const Engine::LogEntry& e) {
        const std::string before = e.message;
        if (e.message == "first line, long enough to need its own storage") {
            Engine::Log::Info("a line logged from inside a sink, also long");
            late = Engine::Log::AddSink([&](const Engine::LogEntry&) { ++lateCalls; });
        }
        // The entry this sink was handed is unchanged by the nested line.
        outer.push_back(before == e.message ? e.message : "changed: " + e.message);
    });
    Engine::Log::Warning("first line, long enough to need its own storage");
    Engine::Log::Info("second");
    Engine::Log::RemoveSink(outerId);
    Engine::Log::RemoveSink(innerId);
    Engine::Log::RemoveSink(late);
    Engine::Log::Info("after the sinks went");
    Engine::Log::SetStderrLevel(stderrLevel);

    EXPECT_EQ(outer, (std::vector<std::string>{"a line logged from inside a sink, also long",
                                               "first line, long enough to need its own storage", "second"}));
    EXPECT_EQ(inner, (std::vector<std::string>{"first line, long enough to need its own storage",
                                               "a line logged from inside a sink, also long", "second"}));
    EXPECT_EQ(lateCalls, 1) << "a sink added while a line passes hears the lines after it only";
}

}  // namespace
