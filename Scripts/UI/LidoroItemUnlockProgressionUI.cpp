/*
 * Registers the bar as a content type on its inventory-typed base.
 */
#include "Scripts/UI/LidoroItemUnlockProgressionUI.h"

#include "Engine/Content/TypeBuilder.h"

ENGINE_CONTENT_TYPE(LidoroItemUnlockProgressionUI) { type.Base<Ombrix::Corvel::UI::ItemUnlockProgressionUI<LidoroInventory>>(); }
