/*
 * Fills a menu with buttons that load the levels of the global level series. OnStart() first
 * checks that the series, the button template and the holder exist, and logs an error and stops at
 * the first one missing. It then goes through the levels in series order, and CreateButton()
 * copies the template and binds the press to ChangeLevel(). The loading itself is left to a
 * derived class through LoadLevel().
 */
#include "Corvel/UI/DebugLevelSelector.h"

#include "Corvel/Levels/Level.h"
#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/LevelSeries.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace Ombrix::Corvel::UI {

void DebugLevelSelector::ReportProblem(const std::string& problem) const {
    const Engine::Scene* scene = GetSceneObject()->GetScene();
    // Prefers the scene's path, then its name, and drops the prefix without a scene. An object
    // "Menu" in scene "Dev" with no path gives "Dev: Menu.DebugLevelSelector: " and the problem.
    const std::string where = scene ? (scene->GetPath().empty() ? scene->GetName() : scene->GetPath()) + ": " : std::string();
    Engine::Log::Error(where + GetSceneObject()->GetName() + ".DebugLevelSelector: " + problem, this);
}

void DebugLevelSelector::OnStart() {
    const Levels::LevelFlowSettings* flow = Levels::LevelFlowSettings::GlobalInstance();
    const Levels::LevelSeries* series = flow ? flow->GetLevelSeries() : nullptr;
    if (series == nullptr) {
        Engine::Log::Error("Missing level series from Level Flow Settings.", this);
        return;
    }
    if (!ButtonTemplate || ButtonTemplate->GetRoot() == nullptr) {
        ReportProblem("ButtonTemplate has no template; the level menu stays empty");
        return;
    }
    if (Holder.Get() == nullptr) {
        ReportProblem("Holder names no scene object; the level menu stays empty");
        return;
    }
    for (const auto& level : series->GetLevels()) {
        if (!level) continue;
        CreateButton(level, false);
        // The special button follows directly after the level's normal one.
        if (level->SpecialAfterLevel) CreateButton(level, true);
    }
}

void DebugLevelSelector::CreateButton(const std::shared_ptr<Levels::Level>& level, bool isSpecial) {
    Engine::SceneObject* object = ButtonTemplate->Instantiate(Holder.Get(), false);
    if (object == nullptr) return;
    // A level "L3" with special type "Bonus" gives "L3" and "L3_Bonus"; the label serves as both
    // object name and shown text.
    const std::string label = isSpecial ? level->GetName() + "_" + level->SpecialType : level->GetName();
    object->SetName(label);
    if (Engine::Text* text = object->GetComponentInChildren<Engine::Text>(true)) text->text = label;
    Engine::Button* button = object->GetComponent<Engine::Button>();
    // The copy stays in the menu with its label, but nothing is bound to it.
    if (button == nullptr) {
        ReportProblem("ButtonTemplate has no Button on its root; its copies cannot be pressed");
        return;
    }
    // The listener holds the level weakly, so the menu does not keep it alive; pressing a button
    // whose level is gone does nothing.
    std::weak_ptr<const Levels::Level> chosen = level;
    button->OnClick.AddListener(
        [this, chosen, isSpecial] {
            // The locked pointer keeps the level alive for the whole ChangeLevel() call, which
            // takes it by reference.
            if (const auto l = chosen.lock()) ChangeLevel(*l, isSpecial);
        },
        this);
}

void DebugLevelSelector::ChangeLevel(const Levels::Level& level, bool isSpecial) {
    LoadLevel(level, isSpecial);
    if (Engine::SceneObject* menu = DevMenu.Get()) menu->SetActive(false);
}

void DebugLevelSelector::ToggleDevMenu() {
    if (Engine::SceneObject* menu = DevMenu.Get()) menu->SetActive(!menu->IsActiveSelf());
}

}  // namespace Ombrix::Corvel::UI

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::DebugLevelSelector) {
    using T = Ombrix::Corvel::UI::DebugLevelSelector;
    // Abstract because LoadLevel() is pure virtual; ToggleDevMenu is registered so content can
    // bind a button to it.
    type.Base<Engine::Component>().Abstract().Field("DevMenu", &T::DevMenu).Field("ButtonTemplate", &T::ButtonTemplate).Field("Holder", &T::Holder)
        .Method("ToggleDevMenu", &T::ToggleDevMenu);
}
