/*
 * Registers the level's house and pool items, customer icon, skippable phases and runner switch as
 * content fields, on top of the base level's.
 */
#include "Scripts/LidoroLevel.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(LidoroLevel) {
    type.Base<Ombrix::Corvel::Levels::Level>()
        .Field("House", &LidoroLevel::House)
        .Field("SageHouse", &LidoroLevel::SageHouse)
        .Field("Pool", &LidoroLevel::Pool)
        .Field("CustomerIcon", &LidoroLevel::CustomerIcon)
        .Field("SkippablePhases", &LidoroLevel::SkippablePhases)
        .Field("Runner", &LidoroLevel::Runner);
}
