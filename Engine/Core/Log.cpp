#include "Engine/Core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"

namespace Engine {
namespace {

struct SinkEntry {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Off: return "off";
    }
    return "?";
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == ToString(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

void Log::Debug(std::string_view message, const Object* context) { Write(LogLevel::Debug, message, context); }
void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry;
    entry.level = level;
    entry.message = std::string(message);
    if (context != nullptr) {
        entry.contextName = context->GetName();
        // A component without a name of its own goes by its scene object's.
        if (const auto* component = dynamic_cast<const Component*>(context); component != nullptr && entry.contextName.empty()) {
            if (const SceneObject* owner = component->GetSceneObject()) entry.contextName = owner->GetName();
        }
        entry.contextId = context->GetId();
    }
    LogState& state = State();
    if (level >= state.stderrLevel && level != LogLevel::Off) {
        if (entry.contextName.empty()) {
            std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", ToString(level), entry.message.c_str(), entry.contextName.c_str());
        }
    }
    // Copy so a sink may add or remove sinks while it runs.
    std::vector<SinkEntry> sinks = state.sinks;
    for (const SinkEntry& s : sinks) s.sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkEntry& s) { return s.id == id; });
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
LogLevel Log::GetStderrLevel() { return State().stderrLevel; }

}  // namespace Engine
