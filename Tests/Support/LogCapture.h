#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Log.h"

namespace TestSupport {

// Captures every log line while alive and keeps stderr quiet, so tests can compare messages
// word for word.
class LogCapture {
public:
    explicit LogCapture(bool silenceStderr = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Engine::LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages() const;
    std::vector<std::string> Messages(Engine::LogLevel level) const;
    // "warning: text" lines, handy for EXPECT_THAT over mixed levels.
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& message) const;
    std::size_t Count(Engine::LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Engine::LogEntry> entries_;
    int sink_;
    Engine::LogLevel previousLevel_;
};

}  // namespace TestSupport
