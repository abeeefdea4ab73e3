/*
 * Keeps popups in the order they were shown and gives each canvas a sorting order taken from the
 * length of that list. The list changes only after the popup itself has been shown or hidden.
 */
#include "Kerno/UI/PopupManager.h"

#include <algorithm>

#include "Kerno/UI/Popup.h"

namespace Ombrix::Kerno::UI {

void PopupManager::Prune() {
    std::erase_if(activePopups, [](const Engine::Ref<Popup>& p) { return p.Get() == nullptr || p->IsDestroyed(); });
}

std::vector<Popup*> PopupManager::ActivePopups() {
    Prune();
    std::vector<Popup*> out;
    for (const auto& p : activePopups) out.push_back(p.Get());
    return out;
}

void PopupManager::Show(Popup* popup) {
    if (popup == nullptr) return;
    // Destroyed popups must leave the list first, because its size sets the sorting order below.
    Prune();
    popup->InternalShow();
    // A popup shown again keeps its place in the stack.
    if (std::any_of(activePopups.begin(), activePopups.end(), [popup](const Engine::Ref<Popup>& p) { return p.Get() == popup; })) return;
    if (Engine::Canvas* canvas = popup->Canvas.Get()) {
        const PopupSettings* global = PopupSettings::GlobalInstance();
        const int start = global ? global->StartingSortingLayer() : PopupSettings::kDefaultStartingSortingLayer;
        canvas->overrideSorting = true;
        // The size is read before the popup is added, so it counts those already in the list: with
        // a start of 100 the first gets 100 and a second above it gets 101.
        canvas->sortingOrder = start + static_cast<int>(activePopups.size());
    }
    activePopups.emplace_back(popup);
}

void PopupManager::Hide(Popup* popup) {
    if (popup == nullptr) return;
    popup->InternalHide();
    std::erase_if(activePopups, [popup](const Engine::Ref<Popup>& p) { return p.Get() == popup; });
    Prune();
}

}  // namespace Ombrix::Kerno::UI
