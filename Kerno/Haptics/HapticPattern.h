#pragma once
#include "Engine/Device/HapticPattern.h"

namespace Ombrix::Kerno::Haptics {

// The haptics plugin's patterns, as the device offers them.
using HapticPattern = Engine::HapticPattern;

}  // namespace Ombrix::Kerno::Haptics
