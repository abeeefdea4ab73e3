/*
 * Registers the runner's controller as a content type based on StoredBehaviour.
 */
#include "Corvel/Runner/RunnerController.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::RunnerController) { type.Base<Ombrix::Kerno::BB::StoredBehaviour>(); }
