#pragma once
#include <memory>

#include "Engine/Device/HapticsDevice.h"

namespace Engine {

class Runtime;

// The runtime's haptics (Runtime::GetService<HapticsService>()): a DesktopHapticsDevice unless
// another device is set.
class HapticsService {
public:
    explicit HapticsService(Runtime& runtime);
    ~HapticsService();

    HapticsDevice& GetDevice() { return *device_; }
    void SetDevice(std::unique_ptr<HapticsDevice> device);

private:
    std::unique_ptr<HapticsDevice> device_;
};

}  // namespace Engine
