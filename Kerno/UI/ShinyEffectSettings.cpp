/*
 * Describes the shine settings and their nested player to the content system, field by field.
 */
#include "Kerno/UI/ShinyEffectSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::UI::ShinyEffectPlayer;
using Ombrix::Kerno::UI::ShinyEffectSettings;

ENGINE_CONTENT_TYPE(ShinyEffectPlayer) {
    type.Field("play", &ShinyEffectPlayer::play)
        .Field("duration", &ShinyEffectPlayer::duration)
        .Field("initialPlayDelay", &ShinyEffectPlayer::initialPlayDelay)
        .Field("loop", &ShinyEffectPlayer::loop)
        .Field("loopDelay", &ShinyEffectPlayer::loopDelay)
        .Field("updateMode", &ShinyEffectPlayer::updateMode);
}

// Each string is given separately from its member pointer, so renaming a member in C++ leaves the
// registered name as it was. m_Player is a struct of its own, whose fields are covered by the
// registration above.
ENGINE_CONTENT_TYPE(ShinyEffectSettings) {
    type.Field("m_EffectFactor", &ShinyEffectSettings::m_EffectFactor)
        .Field("m_Width", &ShinyEffectSettings::m_Width)
        .Field("m_Rotation", &ShinyEffectSettings::m_Rotation)
        .Field("m_Softness", &ShinyEffectSettings::m_Softness)
        .Field("m_Brightness", &ShinyEffectSettings::m_Brightness)
        .Field("m_Gloss", &ShinyEffectSettings::m_Gloss)
        .Field("m_EffectArea", &ShinyEffectSettings::m_EffectArea)
        .Field("m_Player", &ShinyEffectSettings::m_Player);
}
