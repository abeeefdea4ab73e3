/*
 * Collects tabs and panels from the children once at start and pairs them by position in the two
 * lists. A click leads to OnTabSelected, which records the tab in selectedTab and shows its panel,
 * and ResetTabs then hides the panels of the other tabs.
 */
#include "Kerno/UI/TabGroup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/UI/SpriteFieldTraits.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Kerno::UI {

void TabGroup::OnStart() {
    for (TabButton* b : GetSceneObject()->GetComponentsInChildren<TabButton>()) tabButtons.emplace_back(b);
    for (TabPanel* p : GetSceneObject()->GetComponentsInChildren<TabPanel>()) tabPanels.emplace_back(p);
    for (auto& b : tabButtons) {
        // The callback holds a Ref instead of a raw pointer, so a tab destroyed in the meantime
        // arrives as null and is ignored.
        Engine::Ref<TabButton> tab = b;
        b->Subscribe([this, tab] { OnTabSelected(tab.Get()); });
    }
    // A mismatch is logged but does not stop the group: with three buttons and two panels, the
    // third tab still changes its background but shows no panel.
    if (tabButtons.size() != tabPanels.size()) {
        Engine::Log::Error("The number of tab buttons and panels does not match. TabButtons(" + std::to_string(tabButtons.size()) +
                               ") - TabPanel(" + std::to_string(tabPanels.size()) + ")",
                           this);
    }
    PreselectFirstTab();
}

void TabGroup::PreselectFirstTab() {
    // OnEnable comes here too, so enabling the group returns it to the first tab. Until OnStart
    // has filled the list, the call does nothing.
    if (!tabButtons.empty()) OnTabSelected(tabButtons.front().Get());
}

void TabGroup::OnTabSelected(TabButton* tab) {
    if (tab == nullptr) return;
    // Must be set before ResetTabs runs, since that skips the selected tab and hides the others.
    selectedTab = tab;
    tab->ChangeBackground(SelectedTabBackground);
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        if (tabButtons[i].Get() == tab && i < tabPanels.size()) {
            if (TabPanel* panel = tabPanels[i].Get()) panel->Show();
        }
    }
    ResetTabs();
}

void TabGroup::ResetTabs() {
    for (std::size_t i = 0; i < tabButtons.size(); ++i) {
        TabButton* b = tabButtons[i].Get();
        if (b == nullptr || b == selectedTab.Get()) continue;
        b->ChangeBackground(DeselectedTabBackground);
        if (i < tabPanels.size()) {
            if (TabPanel* panel = tabPanels[i].Get()) panel->Hide();
        }
    }
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::TabGroup;

ENGINE_CONTENT_TYPE(TabGroup) {
    type.Base<Engine::Component>()
        .Field("SelectedTabBackground", &TabGroup::SelectedTabBackground)
        .Field("DeselectedTabBackground", &TabGroup::DeselectedTabBackground);
}
