#pragma once
#include "Corvel/UI/ItemUnlockProgressionUI.h"
#include "Scripts/LidoroInventory.h"

// The game's bar towards the next level reward, on the tally screen.
class LidoroItemUnlockProgressionUI : public Ombrix::Corvel::UI::ItemUnlockProgressionUI<LidoroInventory> {};
