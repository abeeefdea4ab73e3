#pragma once
#include "Engine/Render/Texture.h"

namespace Engine {

// Which render-texture formats the device can draw into. The desktop supports all of them;
// tests switch formats off to exercise the callers' fallback paths. Main thread only.
class TextureFormatSupport {
public:
    static bool IsSupported(TextureFormat format);
    static void SetSupported(TextureFormat format, bool supported);
    // Every format supported again.
    static void Reset();
};

}  // namespace Engine
