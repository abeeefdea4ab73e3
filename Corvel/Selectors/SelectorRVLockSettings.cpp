/*
 * Registers the two video-lock settings under names spelled exactly like the members, so content
 * has to use the same spelling.
 */
#include "Corvel/Selectors/SelectorRVLockSettings.h"

#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::UI::SelectorRVLockSettings;

ENGINE_CONTENT_TYPE(SelectorRVLockSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<SelectorRVLockSettings>>()
        .Field("firstXUnlockedIetms", &SelectorRVLockSettings::firstXUnlockedIetms)
        .Field("lockEvryXItem", &SelectorRVLockSettings::lockEvryXItem);
}
