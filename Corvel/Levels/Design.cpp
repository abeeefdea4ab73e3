/*
 * Registers a design's start texture as a field that content can fill.
 */
#include "Corvel/Levels/Design.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Levels::Design) {
    type.Base<Engine::Asset>().Field("StartTexture", &Ombrix::Corvel::Levels::Design::StartTexture);
}
