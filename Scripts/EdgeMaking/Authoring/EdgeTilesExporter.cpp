/*
 * Registers the exporter component with its path and file name as content fields.
 */
#include "Scripts/EdgeMaking/Authoring/EdgeTilesExporter.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(EdgeTilesExporter) {
    type.Base<Engine::Component>().Field("path", &EdgeTilesExporter::path).Field("fileName", &EdgeTilesExporter::fileName);
}
