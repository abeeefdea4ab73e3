/*
 * Finds the next reward the player lacks and shows how far along the way to it they are. A refresh
 * looks up the next and the previous reward level, turns the last completed level into a fraction
 * between the two, and either sets bar, text and icon at once or starts routines that run from the
 * previous level's fraction to the new one. The icon setup is shared by both paths and decides,
 * from the fraction alone, between the grey and the reached look. The icon's rest scale is read at
 * creation, and later shakes return to it.
 */
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/Inventory/IInventoryItem.h"
#include "Corvel/Levels/Level.h"
#include "Corvel/UI/AnimatedCounter.h"
#include "Corvel/UI/ItemUnlockProgressionUISettings.h"
#include "Corvel/UI/ProgressBar.h"
#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/CompositeFormat.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/MathUtil.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::UI {

// How far the player is from the next level reward they do not own yet: a bar, a percentage
// and the reward's icon, grey until the reward is reached, then tinted, shaken and sparkling.
// TInventory is the game's inventory (its Instance() answers IsUnlocked).
template <class TInventory>
class ItemUnlockProgressionUI : public Kerno::SettingsAwareBehaviour<ItemUnlockProgressionUISettings> {
public:
    using LevelList = std::vector<std::shared_ptr<Levels::Level>>;

    // This member bears the name of its type, so code inside the class has to spell the type with
    // its namespace.
    Engine::Ref<Ombrix::Corvel::UI::ProgressBar> ProgressBar;
    Engine::Ref<Engine::Image> ItemImage;
    Engine::Ref<Engine::ParticleSystem> ItemObtainedParticleSystem;
    // An animated refresh counts through this component; a plain one writes straight to its Text.
    Engine::Ref<AnimatedCounter> ProgressText;
    Engine::Color TintDisabledItemColor{0.5f, 0.5f, 0.5f, 1.0f};
    Engine::Color TintEnabledItemColor = Engine::Color::White();

    void Refresh(const LevelList& levels, int lastCompletedLevelIndex, bool animate) {
        const Levels::Level* next = FindNextLevelWithUnlocks(lastCompletedLevelIndex, levels);
        const int nextIndex = IndexOf(next, levels);
        // Needs the next index first, since the search downwards has to step over that level.
        const int previousIndex = FindPreviousLevelWithUnlocks(lastCompletedLevelIndex, nextIndex, levels);
        Ombrix::Corvel::UI::ProgressBar* bar = ProgressBar.Get();
        // No reward is left to work towards. Past this point `next` is a level in the list and its
        // LevelReward is set, as the search returns no other kind.
        if (nextIndex < 0) {
            if (bar != nullptr) bar->Hide();
            return;
        }
        if (bar != nullptr) bar->Show();
        const float p = GetCompletionPercent(static_cast<float>(lastCompletedLevelIndex), static_cast<float>(previousIndex),
                                             static_cast<float>(nextIndex));
        if (Engine::Image* icon = ItemImage.Get()) {
            // Starts from a blank sprite, so nothing of the former reward's sprite is kept beside
            // the new texture.
            icon->sprite = {};
            icon->sprite.texture = Engine::Ref<Engine::Texture2D>(next->LevelReward->GetIcon());
        }
        if (animate) {
            // The fraction one level earlier is where the animation starts. With rewards at levels
            // 2 and 7 and level 4 just completed, it runs from (3 - 2) / 5 = 0.2 to (4 - 2) / 5 =
            // 0.4.
            const float q = GetCompletionPercent(static_cast<float>(lastCompletedLevelIndex - 1), static_cast<float>(previousIndex),
                                                 static_cast<float>(nextIndex));
            if (AnimatedCounter* counter = ProgressText.Get()) {
                const ProgressBarSettings* barSettings = bar != nullptr ? bar->Settings() : nullptr;
                const ProgressBarSettings defaults;
                // The counter takes its duration and ease from the bar's settings, the same ones
                // the bar's own fill uses, so number and bar move together. Without a bar, the
                // preset values serve.
                const ProgressBarSettings& s = barSettings != nullptr ? *barSettings : defaults;
                this->StartRoutine(counter->Count(Percent(q), Percent(p), s.AnimatedFillDuration(), s.Ease(), "{0}%"));
            }
            this->StartRoutine(AnimateFill(q, p));
        } else {
            SetupItemIcon(p);
            if (Engine::Text* text = ProgressText.Get() != nullptr ? ProgressText->Text.Get() : nullptr) {
                text->text = Engine::CompositeFormat::Format("{0}%", Percent(p));
            }
            if (bar != nullptr) bar->Fill(p);
        }
    }

    // The first level from max(lastCompletedLevel, 0) on whose reward the player does not own.
    const Levels::Level* FindNextLevelWithUnlocks(int lastCompletedLevel, const LevelList& levels) const {
        const TInventory* inventory = TInventory::Instance();
        // The last completed level itself is included: if its reward is still locked, it is the
        // next one and the fraction comes out as 1.
        for (std::size_t i = static_cast<std::size_t>(std::max(lastCompletedLevel, 0)); i < levels.size(); ++i) {
            const Levels::Level* level = levels[i].get();
            if (level == nullptr || !level->LevelReward) continue;
            // Without an inventory every reward counts as not owned.
            if (inventory == nullptr || !inventory->IsUnlocked(level->LevelReward.get())) return level;
        }
        return nullptr;
    }

    // Down from max(lastCompletedLevel, 0), the first level other than `nextLevelWithUnlocks`
    // with a reward; -1 when there is none.
    int FindPreviousLevelWithUnlocks(int lastCompletedLevel, int nextLevelWithUnlocks, const LevelList& levels) const {
        // An index past the end is cut to the last level; an empty list gives -1, so the loop does
        // not run.
        const int top = std::min(std::max(lastCompletedLevel, 0), static_cast<int>(levels.size()) - 1);
        for (int i = top; i >= 0; --i) {
            const Levels::Level* level = levels[static_cast<std::size_t>(i)].get();
            if (i != nextLevelWithUnlocks && level != nullptr && level->LevelReward) return i;
        }
        return -1;
    }

    // 1 means reached. Kept within 0-1: when the previous reward level is the last completed one
    // and its reward is owned, or level 0's reward is owned from the start, the raw ratio falls
    // below 0.
    static float GetCompletionPercent(float lastCompletedLevel, float previousLevelWithUnlocks, float nextLevelWithUnlocks) {
        // Without an earlier reward the previous index is -1, which counts level 0 as a full step:
        // with level 0 completed and the reward at level 3, the result is (0 + 1) / (3 + 1) =
        // 0.25.
        const float span = nextLevelWithUnlocks - previousLevelWithUnlocks;
        // The floor of -1 stands for nothing completed yet; a refresh at -1 asks for -2 as its
        // starting point.
        const float done = std::max(lastCompletedLevel, -1.0f) - previousLevelWithUnlocks;
        // Guards the division. Refresh does not get here, because its previous index always
        // differs from the next one.
        if (span == 0.0f) return done >= 0.0f ? 1.0f : 0.0f;
        return std::clamp(done / span, 0.0f, 1.0f);
    }

    // Shows the starting state, waits for the bar to fill, then applies the final state. Without a
    // bar there is no wait and the final state follows at once.
    Engine::Routine AnimateFill(float currentPercent, float completionPercent) {
        const Engine::Ref<Ombrix::Corvel::UI::ProgressBar> bar = ProgressBar;
        const ItemUnlockProgressionUISettings* settings = this->Settings();
        SetupItemIcon(currentPercent);
        if (auto* b = bar.Get()) b->Fill(currentPercent);
        settings->ProgressFillSound().Play();
        if (auto* b = bar.Get()) co_await b->AnimateFillCoroutine(completionPercent);
        // The end sound and haptic mark the moment of reaching the reward, so a fill that stops
        // short, or one that starts at its end value, plays neither.
        if (currentPercent < completionPercent && Engine::MathUtil::Approximately(completionPercent, 1.0f)) {
            settings->ProgressEndSound().Play();
            settings->ProgressEndHaptic().Play();
        }
        SetupItemIcon(completionPercent);
    }

    void SetupItemIcon(float completionPercent) {
        Engine::Image* icon = ItemImage.Get();
        Engine::ParticleSystem* particles = ItemObtainedParticleSystem.Get();
        // Compared with a tolerance, as the fraction is a computed float.
        if (Engine::MathUtil::Approximately(completionPercent, 1.0f)) {
            if (icon != nullptr) {
                icon->SetColor(TintEnabledItemColor);
                Wobble(*icon->GetTransform());
            }
            if (particles != nullptr) {
                // Made active before Play, because the other branch switches this object off.
                particles->GetSceneObject()->SetActive(true);
                particles->Play();
            }
        } else {
            if (icon != nullptr) icon->SetColor(TintDisabledItemColor);
            if (particles != nullptr) particles->GetSceneObject()->SetActive(false);
        }
    }

    // Whole percent shown for a fraction; the small margin keeps 0.7 from showing as 69.
    static int Percent(float fraction) { return static_cast<int>(fraction * 100.0f + 1e-3f); }

    static void DescribeType(Engine::TypeBuilder<ItemUnlockProgressionUI>& type) {
        // The type depends on the template parameter, so the call needs the `template` keyword to
        // parse.
        type.template Base<Kerno::SettingsAwareBehaviour<ItemUnlockProgressionUISettings>>()
            .Abstract()
            .Field("ProgressBar", &ItemUnlockProgressionUI::ProgressBar)
            .Field("ItemImage", &ItemUnlockProgressionUI::ItemImage)
            .Field("ItemObtainedParticleSystem", &ItemUnlockProgressionUI::ItemObtainedParticleSystem)
            .Field("ProgressText", &ItemUnlockProgressionUI::ProgressText)
            .Field("TintDisabledItemColor", &ItemUnlockProgressionUI::TintDisabledItemColor)
            .Field("TintEnabledItemColor", &ItemUnlockProgressionUI::TintEnabledItemColor);
    }

protected:
    // The bar stays hidden until a refresh finds a reward to show. The icon's scale is taken here,
    // before this class starts any shake.
    void OnCreate() override {
        if (!ProgressBar) Engine::Log::Error(this->GetSceneObject()->GetName() + ": field 'ProgressBar' is not set; the unlock bar never shows", this);
        if (auto* bar = ProgressBar.Get()) bar->Hide();
        if (const Engine::Image* icon = ItemImage.Get()) iconScale_ = icon->GetTransform()->GetLocalScale();
    }

private:
    // Compares addresses, so it finds the very object the search returned; null gives -1.
    static int IndexOf(const Levels::Level* level, const LevelList& levels) {
        for (std::size_t i = 0; level != nullptr && i < levels.size(); ++i) {
            if (levels[i].get() == level) return static_cast<int>(i);
        }
        return -1;
    }

    // A new shake replaces a running one; each ends at the icon's own scale.
    void Wobble(Engine::Transform& transform) {
        // Killed before the new shake starts, so the old one cannot go on writing the same scale.
        wobble_.Kill();
        transform.SetLocalScale(iconScale_);
        const Engine::Ref<Engine::Transform> target(&transform);
        const glm::vec3 scale = iconScale_;
        // Captures a weak reference and a copy of the scale but not this component, so the
        // callback does not depend on it.
        const auto reset = [target, scale] {
            if (Engine::Transform* t = target.Get()) t->SetLocalScale(scale);
        };
        wobble_ = Engine::TransformTweens::ShakeScale(transform, this->Settings()->ItemUnlockedWobbleDuration(), 0.2f, 10, 0.0f, true)
                      .OnComplete(reset)
                      .OnKill(reset);
    }

    // Scale that each shake starts from and returns to.
    glm::vec3 iconScale_{1.0f};
    // The latest shake, kept so that the next one can kill it.
    Engine::Tween wobble_;
};

}  // namespace Ombrix::Corvel::UI
