/*
 * Collects log entries through a sink that lives exactly as long as the object, and answers
 * queries by scanning them in the order they arrived.
 */
#include "Tests/Support/LogCapture.h"

#include <algorithm>

namespace TestSupport {

LogCapture::LogCapture(bool silenceStderr) : previousLevel_(Engine::Log::GetStderrLevel()) {
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor removes the sink.
    sink_ = Engine::Log::AddSink([this](const Engine::LogEntry& e) { entries_.push_back(e); });
    if (silenceStderr) Engine::Log::SetStderrLevel(Engine::LogLevel::Off);
}

// Restores the level read at construction, even when stderr was not silenced, so a level changed
// in between is undone too.
LogCapture::~LogCapture() {
    Engine::Log::RemoveSink(sink_);
    Engine::Log::SetStderrLevel(previousLevel_);
}

std::vector<std::string> LogCapture::Messages() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.message);
    return out;
}

std::vector<std::string> LogCapture::Messages(Engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& e : entries_) {
        if (e.level == level) out.push_back(e.message);
    }
    return out;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(std::string(Engine::ToString(e.level)) + ": " + e.message);
    return out;
}

// Compares the whole message: "AD" does not match "AD not ready".
bool LogCapture::Contains(const std::string& message) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.message == message; });
}

std::size_t LogCapture::Count(Engine::LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.level == level; }));
}

}  // namespace TestSupport
