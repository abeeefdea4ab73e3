#include "Engine/Device/HapticPattern.h"

namespace Engine {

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
    return "Unknown";
}

}  // namespace Engine
