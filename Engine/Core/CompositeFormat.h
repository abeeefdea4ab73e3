#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Fills composite format texts: "{0}" stands for the first argument, "{1}" the second;
// "{0,5}" pads to 5 characters (right-aligned, negative: left), a ":format" after the index is
// accepted and ignored, "{{" and "}}" are literal braces. A malformed text (unbalanced braces,
// an index without argument) comes back as it stands, and is logged once per text.
class CompositeFormat {
public:
    static std::string Format(std::string_view format, const std::vector<std::string>& args);
    static std::string Format(std::string_view format, long long value) { return Format(format, {std::to_string(value)}); }
    // False when the text is malformed for `argCount` arguments.
    static bool TryFormat(std::string_view format, const std::vector<std::string>& args, std::string& out);
};

}  // namespace Engine
