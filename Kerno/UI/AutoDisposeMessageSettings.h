/*
 * Holds the tuning of the drifting message. The initialisers matter beyond new assets:
 * AutoDisposeMessage uses a plain instance of this class when no asset is found.
 */
#pragma once
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::UI {

class AutoDisposeMessageSettings : public SettingsAsset<AutoDisposeMessageSettings> {
public:
    float moveDuration = 2.0f;
    float fadeDuration = 2.0f;
    float posYShift = 100.0f;
    int sortingOrder = 1000;

    float MoveDuration() const { return moveDuration; }
    float FadeDuration() const { return fadeDuration; }
    float PosYShift() const { return posYShift; }
    int SortingOrder() const { return sortingOrder; }
};

}  // namespace Ombrix::Kerno::UI
