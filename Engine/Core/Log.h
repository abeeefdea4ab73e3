#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

class Object;

// Debug lines (one per haptic pulse and the like) are left out of stderr unless asked for.
enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

const char* ToString(LogLevel level);
// Parses "debug", "info", "warning", "error" or "off"; returns false on anything else.
bool ParseLogLevel(std::string_view text, LogLevel& out);

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
    // The context object's name (an unnamed component goes by its scene object's); empty without one.
    std::string contextName;
    std::uint64_t contextId = 0;
};

// The engine's log. Every line goes to each registered sink and, at or above the stderr
// threshold, to stderr as "[level] message (context name)". Main thread only.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Debug(std::string_view message, const Object* context = nullptr);
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void SetStderrLevel(LogLevel level);
    static LogLevel GetStderrLevel();
};

}  // namespace Engine
