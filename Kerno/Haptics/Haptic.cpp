/*
 * Forwards a haptic record to the haptics manager, as a single tap or as the continuous buzz.
 * Without a manager nothing happens.
 */
#include "Kerno/Haptics/Haptic.h"

#include "Engine/Content/TypeBuilder.h"
#include "Kerno/Haptics/HapticsManager.h"

namespace Ombrix::Kerno::Haptics {

void Haptic::Play() const {
    HapticsManager* manager = HapticsManager::Instance();
    if (manager == nullptr) return;
    if (oneTime) {
        manager->Play(hapticType);
    } else {
        manager->PlayContinuous(delay);
    }
}

void Haptic::Stop() const {
    // The manager has a single buzz, so this also ends one started by another record.
    if (HapticsManager* manager = HapticsManager::Instance()) manager->StopContinuous();
}

}  // namespace Ombrix::Kerno::Haptics

using Ombrix::Kerno::Haptics::Haptic;

ENGINE_CONTENT_TYPE(Haptic) {
    type.Field("oneTime", &Haptic::oneTime).Field("hapticType", &Haptic::hapticType).Field("delay", &Haptic::delay);
}
