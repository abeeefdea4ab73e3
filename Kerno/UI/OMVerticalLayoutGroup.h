#pragma once
#include "Engine/Routines/Routine.h"
#include "Engine/UI/VerticalLayoutGroup.h"

namespace Ombrix::Kerno::UI {

// A vertical layout group that can switch itself off after the first layout, so its children
// can then be moved or animated freely.
class OMVerticalLayoutGroup : public Engine::VerticalLayoutGroup {
public:
    bool DisableInPlayMode = false;

protected:
    void OnStart() override;

private:
    Engine::Routine DisableAfterFirstLayout();
};

}  // namespace Ombrix::Kerno::UI
