#pragma once
#include <string>
#include <string_view>

#include "Engine/Content/Json.h"

namespace Engine {

// Every JSON text from outside the program (content files, stored values, input scripts) is
// parsed here. Nesting is limited before parsing: the library's parser is iterative, but copying,
// dumping and loading a tree recurse, and a file nested a million deep would overflow the stack.
class JsonText {
public:
    static constexpr int kMaxDepth = 256;
    // About how long a value quoted in a message may be.
    static constexpr std::size_t kQuoteLength = 80;

    // The parsed value, or a discarded one with `error` set ("does not parse as JSON", or why not).
    template <class J = Json>
    static J Parse(std::string_view text, std::string& error) {
        if (NestsTooDeep(text)) {
            error = "nests deeper than " + std::to_string(kMaxDepth) + " levels";
            return J(J::value_t::discarded);
        }
        J parsed = J::parse(text.begin(), text.end(), nullptr, false);
        if (parsed.is_discarded()) error = "does not parse as JSON";
        return parsed;
    }

    // The value's JSON form for a message, cut to about kQuoteLength characters.
    template <class J>
    static std::string Quote(const J& value) {
        return Cut(value.dump(-1, ' ', false, J::error_handler_t::replace));
    }

    // Whether brackets outside strings nest deeper than kMaxDepth.
    static bool NestsTooDeep(std::string_view text);
    static std::string Cut(std::string text);
};

}  // namespace Engine
