/*
 * Turns each log call into a LogEntry, prints it to stderr if its level reaches the threshold, and
 * then passes it to the sinks in the order they were added. The level functions all lead to Write,
 * which picks the buffers, and Emit fills and delivers them. All of it shares one static LogState,
 * whose writing flag tells a line logged by a sink from an outer one.
 */
#include "Engine/Core/Log.h"

#include <cstdio>
#include <memory>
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
    // Shared ownership keeps a sink's function alive while Emit runs it, even if the sink removes
    // itself.
    std::vector<std::shared_ptr<const SinkEntry>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    // Reused by every line not written from inside a sink, so a warm line allocates nothing.
    LogEntry entry;
    std::vector<std::shared_ptr<const SinkEntry>> passing;
    bool writing = false;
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
    // Reached only by a value outside the enum, such as one cast from an integer.
    return "?";
}

bool ParseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off}) {
        if (text == ToString(l)) {
            out = l;
            return true;
        }
    }
    // No match leaves out unchanged. The comparison is exact, so "Info" is not accepted.
    return false;
}

void Log::Debug(std::string_view message, const Object* context) { Write(LogLevel::Debug, message, context); }
void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) { Write(LogLevel::Warning, message, context); }
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

namespace {

void Emit(LogState& state, LogEntry& entry, std::vector<std::shared_ptr<const SinkEntry>>& passing, LogLevel level,
          std::string_view message, const Object* context) {
    entry.level = level;
    entry.message.assign(message);
    // The entry may be the reused one, so what the previous line left in the context fields has to
    // go.
    entry.contextName.clear();
    entry.contextId = 0;
    if (context != nullptr) {
        entry.contextName.assign(context->GetName());
        // A component without a name of its own goes by its scene object's.
        if (const auto* component = dynamic_cast<const Component*>(context); component != nullptr && entry.contextName.empty()) {
            if (const SceneObject* owner = component->GetSceneObject()) entry.contextName.assign(owner->GetName());
        }
        entry.contextId = context->GetId();
    }
    // Off is the highest value and would pass any threshold, even Off itself, hence the separate
    // test. It holds back stderr only; sinks still get the line.
    if (level >= state.stderrLevel && level != LogLevel::Off) {
        if (entry.contextName.empty()) {
            std::fprintf(stderr, "[%s] %s\n", ToString(level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", ToString(level), entry.message.c_str(), entry.contextName.c_str());
        }
    }
    // A copy of the list, so a sink may add or remove sinks while it runs.
    passing.assign(state.sinks.begin(), state.sinks.end());
    // A sink removed during this loop still receives the current line, and one added during it
    // starts with the next.
    for (const auto& s : passing) s->sink(entry);
    passing.clear();
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& state = State();
    // The shared entry and list are in use by the outer Emit, and refilling them would change the
    // line under the sinks still to be called.
    if (state.writing) {
        // A sink logging: a line of its own.
        LogEntry entry;
        std::vector<std::shared_ptr<const SinkEntry>> passing;
        Emit(state, entry, passing, level, message, context);
        return;
    }
    // Clears the flag on every way out, including an exception from a sink; left set, it would
    // send all later lines down the allocating path.
    struct Writing {
        bool& flag;
        ~Writing() { flag = false; }
    } writing{state.writing};
    state.writing = true;
    Emit(state, state.entry, state.passing, level, message, context);
}

int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.push_back(std::make_shared<const SinkEntry>(SinkEntry{id, std::move(sink)}));
    return id;
}

void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const std::shared_ptr<const SinkEntry>& s) { return s->id == id; });
}

void Log::SetStderrLevel(LogLevel level) { State().stderrLevel = level; }
LogLevel Log::GetStderrLevel() { return State().stderrLevel; }

}  // namespace Engine
