/*
 * Owns the current haptics device, at first the desktop one; SetDevice destroys the device it
 * replaces, so a reference from GetDevice must not be kept across it.
 */
#include "Engine/Device/HapticsService.h"

#include "Engine/Core/Assert.h"
#include "Engine/Device/DesktopHapticsDevice.h"

namespace Engine {

HapticsService::HapticsService(Runtime&) : device_(std::make_unique<DesktopHapticsDevice>()) {}

HapticsService::~HapticsService() = default;

void HapticsService::SetDevice(std::unique_ptr<HapticsDevice> device) {
    ENGINE_ASSERT(device != nullptr, "the haptics service needs a device");
    device_ = std::move(device);
}

}  // namespace Engine
