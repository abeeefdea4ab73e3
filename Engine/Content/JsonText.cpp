/*
 * Guards the recursive handling of JSON trees with a bracket count made over the raw text before
 * parsing, and shortens values quoted in messages.
 */
#include "Engine/Content/JsonText.h"

namespace Engine {

bool JsonText::NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 256 open brackets pass; the 257th fails.
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// If a character starts at byte 79 and runs past byte 80, the text is cut to 79 bytes before the
// dots.
std::string JsonText::Cut(std::string text) {
    if (text.size() <= kQuoteLength) return text;
    std::size_t end = kQuoteLength;
    // Never split a UTF-8 sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
    return text + "...";
}

}  // namespace Engine
