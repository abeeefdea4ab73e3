#pragma once
#include <memory>
#include <vector>

#include "Corvel/UI/DayProgressUI.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"

namespace Ombrix::Corvel::UI {

// The day as a row of level icons: completed ones, then empty ones; the newest completed icon
// pops when animated. Icons are made as needed and reused, never destroyed.
class IconDayProgressUI : public DayProgressUI {
public:
    Engine::Ref<Engine::LayoutGroup> LayoutGroup;
    std::shared_ptr<Engine::Template> IconTemplate;
    std::vector<Engine::Ref<Engine::Image>> currentIcons;

    void UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;
    Engine::Routine UpdateStateCoroutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) override;

protected:
    void OnCreate() override;

private:
    // The pop, when there is one to play.
    Engine::Sequence Apply(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate);
};

}  // namespace Ombrix::Corvel::UI
