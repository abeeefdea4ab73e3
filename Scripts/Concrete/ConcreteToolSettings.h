#pragma once
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/SettingsAsset.h"

// The pouring feedback of the concrete tool; the global instance is named "ConcreteToolSettings".
class ConcreteToolSettings : public Ombrix::Kerno::SettingsAsset<ConcreteToolSettings> {
public:
    Ombrix::Kerno::Haptics::Haptic concretePouringHaptic;

    const Ombrix::Kerno::Haptics::Haptic& ConcretePouringHaptic() const { return concretePouringHaptic; }
};
