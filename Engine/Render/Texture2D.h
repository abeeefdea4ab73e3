#pragma once
#include "Engine/Render/Texture.h"

namespace Engine {

// An image texture in CPU memory (loaded content, generated patterns).
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA8, std::string name = "Texture2D");
};

}  // namespace Engine
