/*
 * Passes size, format and name straight to the Texture base and adds no state.
 */
#include "Engine/Render/Texture2D.h"

namespace Engine {

Texture2D::Texture2D(int width, int height, TextureFormat format, std::string name)
    : Texture(std::move(name), width, height, format) {}

}  // namespace Engine
