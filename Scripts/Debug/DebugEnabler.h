#pragma once
#include "Engine/Core/Component.h"

// Wired to the hidden button: each press is one tap towards switching debug mode.
class DebugEnabler : public Engine::Component {
public:
    void DebugClick();
};
