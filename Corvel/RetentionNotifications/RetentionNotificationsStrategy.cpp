/*
 * Registers the strategy as abstract, since its two text methods are pure virtual.
 */
#include "Corvel/RetentionNotifications/RetentionNotificationsStrategy.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::RetentionNotifications::RetentionNotificationsStrategy) { type.Base<Engine::Asset>().Abstract(); }
