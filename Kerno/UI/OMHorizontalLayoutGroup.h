#pragma once
#include "Engine/Routines/Routine.h"
#include "Engine/UI/HorizontalLayoutGroup.h"

namespace Ombrix::Kerno::UI {

// A horizontal layout group that can switch itself off after the first layout, so its children
// can then be moved or animated freely.
class OMHorizontalLayoutGroup : public Engine::HorizontalLayoutGroup {
public:
    bool DisableInPlayMode = false;

protected:
    void OnStart() override;

private:
    Engine::Routine DisableAfterFirstLayout();
};

}  // namespace Ombrix::Kerno::UI
