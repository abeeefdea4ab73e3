#pragma once
#include <string>
#include <utility>

namespace Ombrix::Kerno {

// Marks a settings-asset class for editor tooling (a static member of the class); nothing reads
// it at run time.
class SettingsAttribute {
public:
    SettingsAttribute(std::string nameOverride, std::string parentPath)
        : nameOverride_(std::move(nameOverride)), parentPath_(std::move(parentPath)) {}

    const std::string& NameOverride() const { return nameOverride_; }
    void SetNameOverride(std::string value) { nameOverride_ = std::move(value); }
    const std::string& ParentPath() const { return parentPath_; }
    void SetParentPath(std::string value) { parentPath_ = std::move(value); }

private:
    std::string nameOverride_;
    std::string parentPath_;
};

}  // namespace Ombrix::Kerno
