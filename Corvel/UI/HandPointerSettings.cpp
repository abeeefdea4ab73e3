/*
 * Registers the hand pointer's sprite, size and key as named content fields; the sprite field
 * traits are included for the one field that is a sprite.
 */
#include "Corvel/UI/HandPointerSettings.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/UI/SpriteFieldTraits.h"

using Ombrix::Corvel::UI::HandPointerSettings;

ENGINE_CONTENT_TYPE(HandPointerSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<HandPointerSettings>>()
        .Field("handSprite", &HandPointerSettings::handSprite)
        .Field("imageHeight", &HandPointerSettings::imageHeight)
        .Field("imageWidth", &HandPointerSettings::imageWidth)
        .Field("keyToPress", &HandPointerSettings::keyToPress);
}
