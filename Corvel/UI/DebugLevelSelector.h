#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Levels {
class Level;
}

namespace Ombrix::Corvel::UI {

// The developer's level menu: one button per level of the series, and one more for a level's
// special play, each loading it at once. Built when the scene starts.
class DebugLevelSelector : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> DevMenu;
    // A UI button with a Text child, which shows the level's name.
    std::shared_ptr<Engine::Template> ButtonTemplate;
    Engine::Ref<Engine::SceneObject> Holder;

    // Loads the level, then closes the menu.
    void ChangeLevel(const Levels::Level& level, bool isSpecial);
    // For the debug panel's menu button: opens the menu, or closes it when open.
    void ToggleDevMenu();

protected:
    void OnStart() override;
    virtual void LoadLevel(const Levels::Level& level, bool isSpecial) = 0;

private:
    void CreateButton(const std::shared_ptr<Levels::Level>& level, bool isSpecial);
    void ReportProblem(const std::string& problem) const;
};

}  // namespace Ombrix::Corvel::UI
