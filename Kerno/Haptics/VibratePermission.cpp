/*
 * Fires the device's vibration once on creation when dummyBoolean is set, and registers that field
 * with the content system by name, on top of the component base.
 */
#include "Kerno/Haptics/VibratePermission.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/HapticsService.h"

namespace Ombrix::Kerno::Haptics {

void VibratePermission::OnCreate() {
    if (dummyBoolean) Engine::Runtime::Current().GetService<Engine::HapticsService>().GetDevice().Vibrate();
}

}  // namespace Ombrix::Kerno::Haptics

using Ombrix::Kerno::Haptics::VibratePermission;

ENGINE_CONTENT_TYPE(VibratePermission) {
    type.Base<Engine::Component>().Field("dummyBoolean", &VibratePermission::dummyBoolean);
}
