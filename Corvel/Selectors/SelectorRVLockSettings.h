#pragma once
#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::UI {

// Which strip positions a video lock would cover; kept for content, read by no selector yet.
class SelectorRVLockSettings : public Kerno::SettingsAsset<SelectorRVLockSettings> {
public:
    int firstXUnlockedIetms = 0;
    int lockEvryXItem = 0;

    int FirstXUnlockedIetms() const { return firstXUnlockedIetms; }
    int LockEvryXItem() const { return lockEvryXItem; }
};

}  // namespace Ombrix::Corvel::UI
