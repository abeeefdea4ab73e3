/*
 * Registers the grey strength with the content system under its member name.
 */
#include "Kerno/UI/GrayscaleEffectSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Kerno::UI::GrayscaleEffectSettings;

ENGINE_CONTENT_TYPE(GrayscaleEffectSettings) { type.Field("m_EffectFactor", &GrayscaleEffectSettings::m_EffectFactor); }
