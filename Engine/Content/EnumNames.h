#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Engine {

// Names of an enum's values for content files, which store enums by name. Register them next to
// the class that uses the enum: EnumNames<ResourceType>::Set({{"DataAsset", ...}, ...}).
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, E>>& Entries() {
        static std::vector<std::pair<std::string, E>> entries;
        return entries;
    }
    static bool Set(std::vector<std::pair<std::string, E>> entries) {
        Entries() = std::move(entries);
        return true;
    }
    static const E* Find(const std::string& name) {
        for (const auto& [n, v] : Entries()) {
            if (n == name) return &v;
        }
        return nullptr;
    }
    static std::string NameOf(E value) {
        for (const auto& [n, v] : Entries()) {
            if (v == value) return n;
        }
        return std::to_string(static_cast<long long>(value));
    }
    static std::string AllNames() {
        std::string out;
        for (const auto& [n, v] : Entries()) out += (out.empty() ? "" : ", ") + n;
        return out;
    }
};

}  // namespace Engine
