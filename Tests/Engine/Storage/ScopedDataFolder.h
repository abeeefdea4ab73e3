#pragma once
#include <filesystem>

#include "Engine/Storage/DataFolder.h"

namespace TestSupport {

// A fresh temporary data folder for one test, made the process's data folder while alive and
// removed afterwards; the previous folder is restored.
class ScopedDataFolder {
public:
    ScopedDataFolder() : previous_(Engine::DataFolder::Path()), path_(Engine::DataFolder::CreateTemporary()) {
        Engine::DataFolder::SetPath(path_);
    }
    ~ScopedDataFolder() {
        Engine::DataFolder::SetPath(previous_);
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScopedDataFolder(const ScopedDataFolder&) = delete;
    ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

}  // namespace TestSupport
