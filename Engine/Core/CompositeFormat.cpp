/*
 * Fills numbered placeholders such as {0} or {1,-8} from a list of strings. TryFormat scans the
 * text once and stops at the first malformed item; Format wraps it, and on failure returns the
 * text unchanged and logs each distinct text once. The set of logged texts is shared between
 * threads under a mutex.
 */
#include "Engine/Core/CompositeFormat.h"

#include <charconv>
#include <mutex>
#include <set>

#include "Engine/Core/Log.h"

namespace Engine {

bool CompositeFormat::TryFormat(std::string_view f, const std::vector<std::string>& args, std::string& out) {
    out.clear();
    out.reserve(f.size() + 8);
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return false;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = f.find('}', i);
        if (close == std::string_view::npos) return false;
        const std::string_view item = f.substr(i + 1, close - i - 1);
        // Text after a colon is accepted but not used: {0,-5:F2} gives the head "0,-5", so index 0
        // and width -5.
        const std::string_view head = item.substr(0, item.find(':'));
        const std::size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        std::size_t index = 0;
        const auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The whole index text must be digits, so { 0} and {0x} fail, as does an index past the
        // last argument.
        if (ec != std::errc() || end != indexText.data() + indexText.size() || indexText.empty() || index >= args.size()) return false;
        int width = 0;
        if (comma != std::string_view::npos) {
            std::string_view w = head.substr(comma + 1);
            while (!w.empty() && w.front() == ' ') w.remove_prefix(1);
            const auto [wend, wec] = std::from_chars(w.data(), w.data() + w.size(), width);
            if (wec != std::errc() || wend != w.data() + w.size()) return false;
        }
        const std::string& value = args[index];
        // Width is a minimum, so longer values are not cut. For "abc", 5 puts two spaces on the
        // left and -5 two on the right.
        const std::size_t pad = static_cast<std::size_t>(std::abs(width)) > value.size() ? std::abs(width) - value.size() : 0;
        if (width > 0) out.append(pad, ' ');
        out += value;
        if (width < 0) out.append(pad, ' ');
        i = close;
    }
    return true;
}

std::string CompositeFormat::Format(std::string_view format, const std::vector<std::string>& args) {
    std::string out;
    if (TryFormat(format, args, out)) return out;
    static std::mutex mutex;
    static std::set<std::string, std::less<>> logged;
    bool first = false;
    {
        std::lock_guard lock(mutex);
        // True only for a text not seen before; the logging itself waits until the lock is
        // released.
        first = logged.emplace(format).second;
    }
    if (first) {
        Log::Error("Malformed format text \"" + std::string(format) + "\" for " + std::to_string(args.size()) +
                   " argument(s); showing it as it stands");
    }
    return std::string(format);
}

}  // namespace Engine
