/*
 * Registers a day's two data fields with the content system by member pointer.
 */
#include "Corvel/Levels/LevelDay.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::LevelDay) {
    using T = Ombrix::Corvel::Levels::LevelDay;
    type.Field("DontShowDayUI", &T::DontShowDayUI).Field("Levels", &T::Levels);
}
