#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Loads every file of a content folder (the scene list, every asset under Resources, every
// scene) without running any game hook, and returns every problem found, one line each.
class ContentCheck {
public:
    static std::vector<std::string> Run(const std::filesystem::path& contentRoot);
};

}  // namespace Engine
