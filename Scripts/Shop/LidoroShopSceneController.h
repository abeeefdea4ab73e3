#pragma once
#include "Corvel/Shop/ShopSceneController.h"
#include "Scripts/LidoroInventory.h"

// The yard showroom: owned shop items as models, and the reveal of each one bought.
class LidoroShopSceneController : public Ombrix::Corvel::Shop::ShopSceneController<LidoroInventory> {};
