#pragma once
#include "Engine/Core/Component.h"

// A developer's button: adds `moneyValue` to the player's money.
class DebugMoney : public Engine::Component {
public:
    int moneyValue = 1000;

    void GiefMoney();
};
