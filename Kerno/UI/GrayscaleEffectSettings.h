#pragma once

namespace Ombrix::Kerno::UI {

// How strongly a greyed-out button is grey.
struct GrayscaleEffectSettings {
    float m_EffectFactor = 1.0f;  // "Effect factor between 0(no effect) and 1(complete effect)."
};

}  // namespace Ombrix::Kerno::UI
