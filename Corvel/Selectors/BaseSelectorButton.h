/*
 * Sets a button up from its data point's lock and decides what answers its presses. Setup stores
 * the lock state, lets the subclass draw the item, clears the selection frame and then wires the
 * callback, either straight to the button or behind the video component's report. A watched video
 * unlocks the button, wires the callback for later presses and runs it once at once. Listeners are
 * registered under the button itself, and OnDestroy takes them off by that key.
 */
#pragma once
#include <functional>
#include <string>
#include <utility>

#include "Corvel/Ads/BaseRvButton.h"
#include "Corvel/Selectors/SelectorLockType.h"
#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"
#include "Kerno/UI/Dugme.h"

namespace Ombrix::Corvel::UI {

// One button of a selector strip. A progression lock still reaches the selector (which reports
// a locked pick); a video lock sends presses to the video button until a video was watched,
// after which the button selects like an unlocked one for as long as it lives.
template <class TData>
class BaseSelectorButton : public Engine::Component {
public:
    Engine::Ref<Kerno::UI::Dugme> Dugme;
    Engine::Ref<Ads::BaseRvButton> BaseRvButton;
    Engine::Ref<Engine::Image> RvImage;
    Engine::Ref<Engine::Image> SelectorImage;

    bool IsUnlocked() const { return isUnlocked_; }
    SelectorLockType LockType() const { return lockType_; }

    // Call it once per button: each call adds a listener and removes none, so after a second call
    // one press would run two callbacks.
    void Setup(const TData& dataPoint, std::function<void()> onClick) {
        const SelectorLockType lock = dataPoint.LockType();
        if (Ads::BaseRvButton* rv = BaseRvButton.Get()) {
            rv->SetEnabled(lock == SelectorLockType::RV);
            rv->RvLocation = "Selector " + dataPoint.Name();
        }
        if (Engine::Image* badge = RvImage.Get()) badge->SetEnabled(lock == SelectorLockType::RV);
        isUnlocked_ = lock == SelectorLockType::None;
        lockType_ = lock;
        // The lock state is stored by now, so a subclass can read IsUnlocked() and LockType()
        // while it draws the item.
        Setup(dataPoint);
        Deselect();
        // A video lock without a video component takes the else branch: presses reach the
        // selector, which reports a locked pick because isUnlocked_ is false.
        if (lock == SelectorLockType::RV && BaseRvButton) {
            BaseRvButton->OnRvShown.AddListener(
                [this, onClick = std::move(onClick)](bool watched) {
                    // The second test keeps a repeated report from subscribing the callback twice.
                    if (!watched || isUnlocked_) return;
                    // Unlocking comes before the callback, since SelectData asks IsUnlocked() and
                    // would otherwise report a locked pick.
                    Unlock();
                    Subscribe(onClick);
                    onClick();
                },
                this);
        } else {
            Subscribe(std::move(onClick));
        }
    }

    void Select() {
        if (Engine::Image* frame = SelectorImage.Get()) frame->SetEnabled(true);
        OnSelect();
    }
    void Deselect() {
        if (Engine::Image* frame = SelectorImage.Get()) frame->SetEnabled(false);
        OnDeselect();
    }
    // LockType() keeps its old answer after this; only IsUnlocked() changes.
    void Unlock() {
        isUnlocked_ = true;
        if (Ads::BaseRvButton* rv = BaseRvButton.Get()) rv->SetEnabled(false);
        if (Engine::Image* badge = RvImage.Get()) badge->SetEnabled(false);
        OnUnlock();
    }

    // A button with a video component needs its badge image.
    bool NullCheckBaseRVButton() const { return !BaseRvButton || RvImage; }
    bool ShouldUseRV() const { return static_cast<bool>(BaseRvButton); }

    static void DescribeType(Engine::TypeBuilder<BaseSelectorButton>& type) {
        type.template Base<Engine::Component>()
            .Abstract()
            .Field("Dugme", &BaseSelectorButton::Dugme)
            .Field("BaseRvButton", &BaseSelectorButton::BaseRvButton)
            .Field("RvImage", &BaseSelectorButton::RvImage)
            .Field("SelectorImage", &BaseSelectorButton::SelectorImage);
    }

protected:
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    virtual void OnUnlock() {}
    virtual void Setup(const TData& dataPoint) = 0;

    void OnDestroy() override {
        if (Ads::BaseRvButton* rv = BaseRvButton.Get()) rv->OnRvShown.RemoveListeners(this);
        if (Kerno::UI::Dugme* d = Dugme.Get()) {
            if (Engine::Button* b = d->Button()) b->OnClick.RemoveListeners(this);
        }
    }

private:
    void Subscribe(std::function<void()> onClick) {
        Kerno::UI::Dugme* d = Dugme.Get();
        Engine::Button* button = d != nullptr ? d->Button() : nullptr;
        if (button == nullptr) {
            Engine::Log::Error("Selector button '" + GetSceneObject()->GetName() + "' has no Dugme with a button", this);
            return;
        }
        button->OnClick.AddListener(std::move(onClick), this);
    }

    bool isUnlocked_ = true;
    SelectorLockType lockType_ = SelectorLockType::None;
};

}  // namespace Ombrix::Corvel::UI
