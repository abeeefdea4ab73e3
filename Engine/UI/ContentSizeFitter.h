#pragma once
#include "Engine/Core/Component.h"

namespace Engine {

// Sizes its object's rectangle to the preferred size of the layout group on the same object,
// along the chosen axes (a scroll view's content that grows with its items). The UI system runs
// it just before that group lays out.
class ContentSizeFitter : public Component {
public:
    bool fitHorizontal = false;
    bool fitVertical = false;

    void FitNow();
};

}  // namespace Engine
