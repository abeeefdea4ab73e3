#pragma once
#include <string>

#include "Engine/UI/Sprite.h"
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// A hand cursor for recordings; nothing in the game reads it yet.
class HandPointerSettings : public Kerno::SettingsAsset<HandPointerSettings> {
public:
    Engine::Sprite handSprite;
    float imageHeight = 200.0f;
    float imageWidth = 200.0f;
    std::string keyToPress = "M";

    const Engine::Sprite& HandSprite() const { return handSprite; }
    void SetHandSprite(const Engine::Sprite& sprite) { handSprite = sprite; }
    float ImageHeight() const { return imageHeight; }
    float ImageWidth() const { return imageWidth; }
    const std::string& KeyToPress() const { return keyToPress; }
};

}  // namespace Ombrix::Corvel::UI
