/*
 * Stores a settings class's name override and parent path; strings arrive by value and are moved
 * in, sparing a second copy.
 */
#include "Kerno/SettingsAttribute.h"

#include <utility>

namespace Ombrix::Kerno {

SettingsAttribute::SettingsAttribute(std::string nameOverride, std::string parentPath)
    : nameOverride_(std::move(nameOverride)), parentPath_(std::move(parentPath)) {}

void SettingsAttribute::SetNameOverride(std::string value) { nameOverride_ = std::move(value); }
void SettingsAttribute::SetParentPath(std::string value) { parentPath_ = std::move(value); }

}  // namespace Ombrix::Kerno
