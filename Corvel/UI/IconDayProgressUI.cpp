/*
 * Shows a day's progress as a row of icon images and builds the tween that pops the newest
 * completed one. Both update methods go through one shared routine, which grows the icon list,
 * switches icons on or off, picks their sprites and returns the pop, or an empty sequence when
 * there is nothing to animate. One method drops that result, the other awaits it. The list lives
 * on between calls, so an update makes only the icons still lacking.
 */
#include "Corvel/UI/IconDayProgressUI.h"

#include "Corvel/UI/DayProgressIconSettings.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(Ombrix::Corvel::UI::IconDayProgressUI) {
    using T = Ombrix::Corvel::UI::IconDayProgressUI;
    type.Base<Ombrix::Corvel::UI::DayProgressUI>().Field("LayoutGroup", &T::LayoutGroup).Field("IconTemplate", &T::IconTemplate);
}

namespace Ombrix::Corvel::UI {

void IconDayProgressUI::OnCreate() {
    // Placeholder icons from the editor go.
    if (Engine::LayoutGroup* group = LayoutGroup.Get()) {
        Engine::SceneObject* o = group->GetSceneObject();
        for (std::size_t i = 0; i < o->GetChildCount(); ++i) Engine::Destroy(o->GetChild(i));
    }
}

Engine::Sequence IconDayProgressUI::Apply(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) {
    Engine::LayoutGroup* group = LayoutGroup.Get();
    const DayProgressIconSettings* settings = DayProgressIconSettings::GlobalInstance();
    if (group == nullptr || settings == nullptr) {
        Engine::Log::Error("Day display '" + GetSceneObject()->GetName() + "' needs its LayoutGroup and the DayProgressIconSettings", this);
        return {};
    }
    // When HasLevels says no, the count is zero: no icon is made and the existing ones are
    // switched off.
    const int count = HasLevels(levelCountInDay) ? levelCountInDay : 0;
    while (static_cast<int>(currentIcons.size()) < count) {
        Engine::SceneObject* copy = IconTemplate ? IconTemplate->Instantiate(group->GetSceneObject(), false) : nullptr;
        Engine::Image* image = copy != nullptr ? copy->GetComponent<Engine::Image>() : nullptr;
        if (image == nullptr) {
            Engine::Log::Error("Day display '" + GetSceneObject()->GetName() + "' has no IconTemplate with an image", this);
            if (copy != nullptr) Engine::Destroy(copy);
            // The list did not grow, so trying again would loop without end; the update goes on
            // with the icons it has.
            break;
        }
        currentIcons.emplace_back(image);
    }
    // Spare icons stay in the list but go inactive: after a day of 5 levels, a day of 3 hides
    // icons 3 and 4.
    for (std::size_t i = 0; i < currentIcons.size(); ++i) {
        if (Engine::Image* icon = currentIcons[i].Get()) icon->GetSceneObject()->SetActive(static_cast<int>(i) < count);
    }

    // Every not-yet-completed icon asks the same question, so they share one answer.
    const Engine::Sprite* empty = &settings->EmptyLevelSprite();
    // Order matters: the first override whose condition is met wins.
    for (const DayProgressIconOverrideStrategy& o : settings->IconOverrides()) {
        if (o.Condition() != nullptr && o.Condition()->IsMet(currentDayIndex, currentLevelInDayIndex)) {
            empty = &o.EmptyLevelSprite();
            break;
        }
    }
    for (std::size_t i = 0; i < currentIcons.size(); ++i) {
        if (Engine::Image* icon = currentIcons[i].Get()) {
            // With an index of 2, icons 0 and 1 are completed and the rest are empty; the pop
            // below then goes to icon 1.
            icon->sprite = static_cast<int>(i) < currentLevelInDayIndex ? settings->CompletedLevelSprite() : *empty;
        }
    }

    if (!animate || currentLevelInDayIndex <= 0 || currentLevelInDayIndex > static_cast<int>(currentIcons.size())) return {};
    Engine::Image* newest = currentIcons[static_cast<std::size_t>(currentLevelInDayIndex - 1)].Get();
    if (newest == nullptr) return {};
    Engine::Transform& t = *newest->GetTransform();
    const glm::vec3 s = t.GetLocalScale();
    const float d = settings->IconAnimationDuration();
    const Engine::Ref<Engine::Transform> target(&t);
    Engine::Sequence pop = Engine::TweenManager::Get().CreateSequence();
    // The callbacks look the transform up again because the icon may be gone by then. Kill
    // restores the scale as well, so a pop cut short does not leave the icon at an odd size.
    pop.OnStart([target, s] {
           if (Engine::Transform* tr = target.Get()) tr->SetLocalScale(s * 0.5f);
       })
        .OnComplete([target, s] {
            if (Engine::Transform* tr = target.Get()) tr->SetLocalScale(s);
        })
        .OnKill([target, s] {
            if (Engine::Transform* tr = target.Get()) tr->SetLocalScale(s);
        });
    // From half size the icon grows to its peak in 70% of the duration, then settles back in the
    // other 30%.
    pop.Append(Engine::TransformTweens::Scale(t, s * settings->IconAnimationScale(), d * 0.7f));
    pop.Append(Engine::TransformTweens::Scale(t, s, d * 0.3f));
    return pop;
}

void IconDayProgressUI::UpdateState(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) {
    Apply(currentLevelInDayIndex, currentDayIndex, levelCountInDay, animate);
}

Engine::Routine IconDayProgressUI::UpdateStateCoroutine(int currentLevelInDayIndex, int currentDayIndex, int levelCountInDay, bool animate) {
    Engine::Sequence pop = Apply(currentLevelInDayIndex, currentDayIndex, levelCountInDay, animate);
    co_await Engine::WaitForCompletion(pop);
}

}  // namespace Ombrix::Corvel::UI
