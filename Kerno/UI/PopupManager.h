#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Kerno/Singleton.h"

namespace Ombrix::Kerno::UI {

class Popup;

// Stacks the shown popups: each one drawn above those shown before it. Popups are held weakly,
// so one destroyed while shown drops out of the stack.
class PopupManager : public Singleton<PopupManager> {
public:
    void Show(Popup* popup);
    void Hide(Popup* popup);
    // The shown popups still alive, in the order they were shown.
    std::vector<Popup*> ActivePopups();

private:
    friend class Singleton<PopupManager>;
    PopupManager() = default;
    void Prune();

    std::vector<Engine::Ref<Popup>> activePopups;
};

}  // namespace Ombrix::Kerno::UI
