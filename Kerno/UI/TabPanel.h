#pragma once
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Component.h"

namespace Ombrix::Kerno::UI {

// The panel of one tab: shown by activating its object.
class TabPanel : public Engine::Component {
public:
    Engine::PersistentEvent<> OnShow;
    Engine::PersistentEvent<> OnHide;

    virtual void Show();
    // Raises OnHide even when already hidden.
    virtual void Hide();
};

}  // namespace Ombrix::Kerno::UI
