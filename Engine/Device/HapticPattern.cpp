/*
 * Pairs each HapticPattern value with its text name in both directions: a name table handed to
 * EnumNames, and a switch that turns a value into text. The two lists are independent, so a new
 * pattern must be added to both with the same spelling.
 */
#include "Engine/Device/HapticPattern.h"

#include "Engine/Content/EnumNames.h"

namespace Engine {
namespace {

// The variable exists so that Set runs during static initialisation; nothing reads it, hence
// maybe_unused.
[[maybe_unused]] const bool kNames = EnumNames<HapticPattern>::Set({
    {"Selection", HapticPattern::Selection},
    {"Success", HapticPattern::Success},
    {"Warning", HapticPattern::Warning},
    {"Failure", HapticPattern::Failure},
    {"LightImpact", HapticPattern::LightImpact},
    {"MediumImpact", HapticPattern::MediumImpact},
    {"HeavyImpact", HapticPattern::HeavyImpact},
    {"RigidImpact", HapticPattern::RigidImpact},
    {"SoftImpact", HapticPattern::SoftImpact},
    {"None", HapticPattern::None},
});

}  // namespace

const char* ToString(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::None: return "None";
    }
    // Reached when an integer cast to the enum matches no enumerator, such as 10.
    return "Unknown";
}

}  // namespace Engine
