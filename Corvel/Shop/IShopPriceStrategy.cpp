/*
 * Registers the abstract base that the concrete price strategies name as theirs.
 */
#include "Corvel/Shop/IShopPriceStrategy.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Shop::IShopPriceStrategy) { type.Base<Engine::Object>().Abstract(); }
