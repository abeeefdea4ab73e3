#pragma once
#include <memory>

#include "Engine/Content/Asset.h"
#include "Engine/Render/Texture2D.h"

namespace Ombrix::Corvel::Levels {

// A paintable design of a level (assets under "Data/Levels/Designs"); the level flow does not read it.
class Design : public Engine::Asset {
public:
    std::shared_ptr<Engine::Texture2D> StartTexture;
};

}  // namespace Ombrix::Corvel::Levels
