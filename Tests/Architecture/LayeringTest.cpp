// The include graph is the architecture: no layer reaches up into a layer above it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both lists hold plain path prefixes, compared with includes as written and with file paths
// relative to the root.
struct Rule {
    std::string folder;               // sources under this folder...
    std::vector<std::string> banned;  // ...may not include headers starting with these
    std::vector<std::string> exempt;  // subfolders the rule does not cover
};

// The header named by an #include line ("Kerno/BB/Blackboard.h" or "SDL2/SDL.h").
bool IncludeTarget(const std::string& line, std::string& target) {
    // Blanks are allowed before and after the '#', so " # include <SDL2/SDL.h>" yields
    // "SDL2/SDL.h", while a line starting with "//" fails here.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_of("<\"", i + 7);
    if (i == std::string::npos) return false;
    const std::size_t end = line.find_first_of(">\"", i + 1);
    if (end == std::string::npos) return false;
    target = line.substr(i + 1, end - i - 1);
    return true;
}

// Returns one "file:line includes header" entry per match, with an empty list meaning the rule
// holds.
std::vector<std::string> Violations(const fs::path& root, const Rule& rule) {
    std::vector<std::string> found;
    const fs::path dir = root / rule.folder;
    // The directory iterator throws on a missing folder, so an absent folder returns an empty list
    // instead.
    if (!fs::exists(dir)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl") continue;
        // Forward slashes on every platform let the exempt prefixes, such as "Engine/Platform/",
        // match.
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        bool exempt = false;
        for (const auto& e : rule.exempt) exempt = exempt || rel.rfind(e, 0) == 0;
        if (exempt) continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::string target;
            if (!IncludeTarget(line, target)) continue;
            for (const auto& b : rule.banned) {
                // Each matching prefix adds an entry, so "SDL2/SDL.h" is listed twice under a rule
                // banning both "SDL" and "SDL2/".
                if (target.rfind(b, 0) == 0) found.push_back(rel + ":" + std::to_string(number) + " includes " + target);
            }
        }
    }
    return found;
}

}  // namespace

TEST(Layering, NoLayerIncludesUpward) {
    const fs::path root = LIDORO_SOURCE_DIR;
    // Engine has two rules because an exemption lifts a whole rule: Engine/Platform may include
    // SDL but still not Kerno.
    const std::vector<Rule> rules = {
        {"Engine", {"Kerno/", "Corvel/", "Scripts/", "App/"}, {}},
        {"Engine", {"SDL", "SDL2/", "epoxy/", "GL/", "AL/"}, {"Engine/Platform/"}},
        {"Kerno", {"Corvel/", "Scripts/", "App/", "Engine/Platform/"}, {}},
        {"Corvel", {"Scripts/", "App/", "Engine/Platform/"}, {}},
        {"Scripts", {"App/", "Engine/Platform/"}, {}},
    };
    std::vector<std::string> all;
    for (const auto& r : rules) {
        auto v = Violations(root, r);
        all.insert(all.end(), v.begin(), v.end());
    }
    // Violations of all rules are gathered before the single check, so one failure lists them all.
    std::string report;
    for (const auto& v : all) report += "  " + v + "\n";
    EXPECT_TRUE(all.empty()) << "upward includes:\n" << report;
}

TEST(Layering, CheckerSeesAViolation) {
    // The checker itself must catch a planted upward include.
    const fs::path root = fs::temp_directory_path() / "lidoro-layering-probe";
    // Leftovers of an interrupted run would upset the exact counts below.
    fs::remove_all(root);
    fs::create_directories(root / "Engine/Core");
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Violations reads it.
    std::ofstream(root / "Engine/Core/Bad.h") << "#pragma once\n#include \"Kerno/BB/Blackboard.h\"\n#include <SDL2/SDL.h>\n";
    EXPECT_EQ(Violations(root, {"Engine", {"Kerno/"}, {}}).size(), 1u);
    EXPECT_EQ(Violations(root, {"Engine", {"SDL2/"}, {}}).size(), 1u);
    // The same include that counted once above must vanish when its folder is exempt.
    EXPECT_TRUE(Violations(root, {"Engine", {"SDL2/"}, {"Engine/Core/"}}).empty());
    fs::remove_all(root);
}
