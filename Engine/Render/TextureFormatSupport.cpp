/*
 * Keeps one process-wide flag per texture format, indexed by the enum's numeric value, so a format
 * added to the enum needs an entry in the array too.
 */
#include "Engine/Render/TextureFormatSupport.h"

namespace Engine {
namespace {
bool g_supported[4] = {true, true, true, true};
}

bool TextureFormatSupport::IsSupported(TextureFormat format) { return g_supported[static_cast<int>(format)]; }

void TextureFormatSupport::SetSupported(TextureFormat format, bool supported) {
    g_supported[static_cast<int>(format)] = supported;
}

void TextureFormatSupport::Reset() {
    for (bool& s : g_supported) s = true;
}

}  // namespace Engine
