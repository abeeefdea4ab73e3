/*
 * Registers the three settings under the same field names that the manager's error messages use,
 * so a rename has to cover both places.
 */
#include "Corvel/RetentionNotifications/RetentionNotificationsSettings.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::RetentionNotifications::RetentionNotificationsSettings) {
    using T = Ombrix::Corvel::RetentionNotifications::RetentionNotificationsSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<T>>()
        .Field("retentionNotifications", &T::retentionNotifications)
        .Field("retentionNotificationsChannel", &T::retentionNotificationsChannel)
        .Field("retentionNotificationsStrategy", &T::retentionNotificationsStrategy);
}
