#pragma once
#include "Corvel/Levels/LevelController.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevel.h"

// The game's level controller. Placing the level's house and pool at set-up comes with the
// house and pool model classes.
class LidoroLevelController : public Ombrix::Corvel::Levels::LevelController<LidoroLevelController, LidoroLevel, LidoroInventory> {};
