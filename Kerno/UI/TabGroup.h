#pragma once
#include <vector>

#include "Engine/Core/Ref.h"
#include "Engine/UI/Sprite.h"
#include "Kerno/UI/TabButton.h"
#include "Kerno/UI/TabPanel.h"

namespace Ombrix::Kerno::UI {

// Tab buttons paired by index with panels: selecting a tab shows its panel and hides the rest.
class TabGroup : public Engine::Component {
public:
    Engine::Sprite SelectedTabBackground;
    Engine::Sprite DeselectedTabBackground;

    void OnTabSelected(TabButton* tab);
    void PreselectFirstTab();
    void ResetTabs();
    TabButton* GetSelectedTab() const { return selectedTab.Get(); }

protected:
    void OnStart() override;
    void OnEnable() override { PreselectFirstTab(); }

private:
    std::vector<Engine::Ref<TabButton>> tabButtons;
    std::vector<Engine::Ref<TabPanel>> tabPanels;
    Engine::Ref<TabButton> selectedTab;
};

}  // namespace Ombrix::Kerno::UI
