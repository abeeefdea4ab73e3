/*
 * Runs the strip along two coroutine paths over shared state. Showing goes from SetupDataCoroutine
 * through SetDataCoroutine to SetData, then a frame's wait, preselection and the slide-in; hiding
 * goes from ClearDataCoroutine through the slide-out to ClearData. A press comes back through the
 * callback given to the button's Setup into SelectData, which finds the button in the map, updates
 * the selection and raises the hooks and events. OnCreate has to run before any slide or centring,
 * because it stores the rect and the resting height they use.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "Corvel/Selectors/BaseSelectorButton.h"
#include "Corvel/Selectors/DataPointEqualityComparer.h"
#include "Corvel/Selectors/SelectorSettings.h"
#include "Corvel/UI/ConfirmCancelControls.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Content/Template.h"
#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Kerno/SettingsAwareBehaviour.h"

namespace Ombrix::Corvel::UI {

// The scrolling strip of item buttons at the bottom of a building phase's screen: it slides in
// from below its anchor line and out again, builds one button per data point from a template,
// keeps one selected data point and centres a picked button.
//
// A delayed clear (the slide-out) gives way to any set-up that starts after it: it then
// neither moves the strip nor destroys the newer buttons.
template <class TData, class TButton>
class BaseSelector : public Kerno::SettingsAwareBehaviour<SelectorSettings> {
public:
    using ButtonMap = std::unordered_map<TData, Engine::Ref<TButton>, DataPointEqualityComparer<TData>, DataPointEqualityComparer<TData>>;

    // Parent of the buttons. ClearCurrentButtons destroys its children whatever they are, so
    // nothing that must last belongs under it.
    Engine::Ref<Engine::RectTransform> Holder;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    std::shared_ptr<Engine::Template> ButtonTemplate;
    Engine::Ref<ConfirmCancelControls> Controls;
    Engine::PersistentEvent<TData> ItemSelected;
    Engine::PersistentEvent<TData> LockedItemSelected;

    const std::vector<TData>& AvailableData() const { return availableData; }
    const ButtonMap& ButtonsForAvailableData() const { return buttonsForAvailableData; }
    const std::optional<TData>& SelectedData() const { return selectedData_; }
    float SelectorInitialYPosition() const { return selectorInitialYPosition; }
    // The button of a data point, or null.
    TButton* ButtonFor(const TData& dataPoint) const {
        auto it = buttonsForAvailableData.find(dataPoint);
        return it == buttonsForAvailableData.end() ? nullptr : it->second.Get();
    }

    // Fetches the data only after ClearData and OnClear, so state that a subclass resets in
    // OnClear is already fresh when GetAvailableData runs.
    Engine::Routine SetupDataCoroutine() {
        ClearData();
        OnClear();
        co_await SetDataCoroutine(GetAvailableData());
    }

    Engine::Routine SetDataCoroutine(std::vector<TData> data) {
        SetData(std::move(data));
        co_await Engine::NextFrame();  // the new buttons get laid out
        // Selecting has to wait for that layout: CenterOn reads the button's position and the
        // holder's width.
        PreselectFirstAvailableData();
        co_await Slide(selectorInitialYPosition, Settings()->AppearDuration(), Settings()->AppearEase());
    }

    Engine::Routine ClearDataCoroutine() {
        // Taken before the first wait; SetData raises the counter, so a difference after a wait
        // means a newer set-up has begun.
        const std::uint64_t generation = generation_;
        if (ConfirmCancelControls* controls = Controls.Get()) {
            co_await controls->HideCoroutine(true, true);
        } else {
            co_await Engine::NextFrame();
        }
        if (generation != generation_) co_return;
        co_await Slide(HiddenY(), Settings()->DisappearDuration(), std::nullopt);
        // Checked again because a slide-in started meanwhile kills this slide, which ends the wait
        // above early; without the check ClearData would destroy the new buttons.
        if (generation != generation_) co_return;
        ClearData();
    }

    void ResetSelector() {
        ClearData();
        if (ConfirmCancelControls* controls = Controls.Get()) controls->InstantHide(true, true);
    }

    // Builds the buttons; the old children of the holder stay until cleared.
    void SetData(std::vector<TData> data) {
        // Raised before any early return, so even an empty list or a missing template makes a
        // pending delayed clear give way.
        ++generation_;
        availableData = std::move(data);
        buttonsForAvailableData.clear();
        Engine::RectTransform* holder = Holder.Get();
        if (holder == nullptr || !ButtonTemplate) {
            if (!availableData.empty()) {
                Engine::Log::Error("Selector '" + GetSceneObject()->GetName() + "' needs its Holder and ButtonTemplate", this);
            }
            return;
        }
        for (const TData& dataPoint : availableData) {
            Engine::SceneObject* copy = ButtonTemplate->Instantiate(holder->GetSceneObject(), false);
            TButton* button = copy != nullptr ? copy->GetComponent<TButton>() : nullptr;
            // One bad copy ends the build, as the other copies would come from the same template.
            // availableData still holds the full list, so ButtonFor can return null for a listed
            // point.
            if (button == nullptr) {
                Engine::Log::Error("The ButtonTemplate of selector '" + GetSceneObject()->GetName() + "' has no selector button", this);
                if (copy != nullptr) Engine::Destroy(copy);
                return;
            }
            // Through the base: a subclass's look hook of the same name hides this overload.
            static_cast<BaseSelectorButton<TData>*>(button)->Setup(dataPoint, [this, dataPoint] { SelectData(dataPoint); });
            // Of two equal data points the later button wins the map entry; both stay in the
            // strip, and a press on either selects the later one.
            buttonsForAvailableData.insert_or_assign(dataPoint, Engine::Ref<TButton>(button));
        }
    }

    // Replaces the buttons where the strip stands, keeping the selection.
    void ChangeData(std::vector<TData> updatedData) {
        ClearCurrentButtons();
        SetData(std::move(updatedData));
    }

    // Takes the data point by value because a caller may pass an element of availableData or the
    // selection itself, and DeselectData or a listener that rebuilds the strip could destroy the
    // original during the call.
    void SelectData(TData dataPoint) {
        TButton* button = ButtonFor(dataPoint);
        if (button == nullptr) {
            Engine::Log::Error("You are trying to select this data point (" + TextOf(dataPoint) +
                                   ") but there is no button for it in the selector.",
                               this);
            return;
        }
        // A hook or listener below may rebuild the strip; going through the Ref leaves out the
        // centring if the button has gone by then.
        const Engine::Ref<TButton> ref(button);
        if (button->IsUnlocked()) {
            DeselectData();
            selectedData_ = dataPoint;
            button->Select();
            OnDataSelected(dataPoint);
            ItemSelected.Invoke(dataPoint);
        } else {
            OnLockedDataSelected(dataPoint);
            LockedItemSelected.Invoke(dataPoint);
        }
        if (TButton* still = ref.Get()) CenterOn(*still);
    }

    // Works on selectedData_, so SelectData calls it before storing the new point. A selection
    // whose button is not in the map stays stored.
    void DeselectData() {
        if (!selectedData_) return;
        TButton* button = ButtonFor(*selectedData_);
        if (button == nullptr) return;
        button->Deselect();
        selectedData_.reset();
    }

    void PreselectFirstAvailableData() {
        if (!availableData.empty() && ShouldPreselectFirstAvailableData()) SelectData(availableData.front());
    }

    void ClearData() {
        // Killed first, or a running slide would move the strip away again from the hidden
        // position set here.
        slide_.Kill();
        if (Engine::RectTransform* rect = rectTransform.Get()) {
            glm::vec2 p = rect->GetAnchoredPosition();
            p.y = HiddenY();
            rect->SetAnchoredPosition(p);
        }
        ClearCurrentButtons();
    }

    void ClearCurrentButtons() {
        buttonsForAvailableData.clear();
        if (Engine::RectTransform* holder = Holder.Get()) {
            Engine::SceneObject* o = holder->GetSceneObject();
            for (std::size_t i = 0; i < o->GetChildCount(); ++i) Engine::Destroy(o->GetChild(i));
        }
        if (Engine::ScrollRect* scroll = ScrollRect.Get()) {
            scrollTween_.Kill();
            scroll->SetHorizontalNormalizedPosition(0.0f);
        }
    }

    // The scroll position that centres a button at local x in the holder; none when the
    // content fits the strip.
    static std::optional<float> CenteringPosition(float buttonX, float stripWidth, float holderWidth) {
        // With a strip 400 wide and a holder 1000 wide the overflow is 600: a button at x 500
        // gives (500 - 200) / 600 = 0.5, one at 100 gives a negative value clamped to 0, and one
        // at 900 gives 700 / 600 clamped to 1.
        const float overflow = holderWidth - stripWidth;
        // Written as a negated test so that a NaN overflow is refused too.
        if (!(overflow > 0.0f) || !std::isfinite(overflow) || !std::isfinite(buttonX)) return std::nullopt;
        return std::clamp((buttonX - stripWidth * 0.5f) / overflow, 0.0f, 1.0f);
    }

    static void DescribeType(Engine::TypeBuilder<BaseSelector>& type) {
        type.template Base<Kerno::SettingsAwareBehaviour<SelectorSettings>>()
            .Abstract()
            .Field("Holder", &BaseSelector::Holder)
            .Field("ScrollRect", &BaseSelector::ScrollRect)
            .Field("ButtonTemplate", &BaseSelector::ButtonTemplate)
            .Field("Controls", &BaseSelector::Controls)
            .Field("ItemSelected", &BaseSelector::ItemSelected)
            .Field("LockedItemSelected", &BaseSelector::LockedItemSelected);
    }

protected:
    virtual std::vector<TData> GetAvailableData() = 0;
    virtual bool ShouldPreselectFirstAvailableData() = 0;
    // Called by SetupDataCoroutine alone, not on each ClearData.
    virtual void OnClear() {}
    virtual void OnDataSelected(const TData&) {}
    virtual void OnLockedDataSelected(const TData&) {}

    void OnCreate() override {
        rectTransform = GetComponent<Engine::RectTransform>();
        // This height is the shown position that the slide-in returns to, so it is read here,
        // before ClearData moves the strip.
        if (Engine::RectTransform* rect = rectTransform.Get()) selectorInitialYPosition = rect->GetAnchoredPosition().y;
    }

    // Scrolls to a normalised position; a value that is not finite is not passed on.
    void ScrollTo(float position, float duration) {
        Engine::ScrollRect* scroll = ScrollRect.Get();
        if (scroll == nullptr || !std::isfinite(position)) return;
        scrollTween_.Kill();
        scrollTween_ = Engine::PropertyTweens::HorizontalScrollPosition(*scroll, std::clamp(position, 0.0f, 1.0f), duration);
    }

    std::vector<TData> availableData;
    ButtonMap buttonsForAvailableData;
    float selectorInitialYPosition = 0.0f;
    Engine::Ref<Engine::RectTransform> rectTransform;

private:
    // Minus the strip's own height, so a strip 200 high hides at y -200; read at each use, so a
    // changed height is followed.
    float HiddenY() {
        Engine::RectTransform* rect = rectTransform.Get();
        return rect != nullptr ? -rect->GetRect().height : 0.0f;
    }

    Engine::Routine Slide(float y, float duration, std::optional<Engine::Ease> ease) {
        Engine::RectTransform* rect = rectTransform.Get();
        if (rect == nullptr) co_return;
        slide_.Kill();
        slide_ = Engine::PropertyTweens::AnchoredPositionY(*rect, y, duration);
        if (ease) slide_.SetEase(*ease);
        // Waits on its own copy, because a later Slide puts another tween in slide_ while this one
        // is still suspended.
        const Engine::Tween mine = slide_;
        co_await Engine::WaitForKill(mine);
    }

    void CenterOn(TButton& button) {
        Engine::RectTransform* strip = rectTransform.Get();
        Engine::RectTransform* holder = Holder.Get();
        if (strip == nullptr || holder == nullptr) return;
        const std::optional<float> position =
            CenteringPosition(button.GetTransform()->GetLocalPosition().x, strip->GetRect().width, holder->GetRect().width);
        if (position) ScrollTo(*position, 0.4f);
    }

    static std::string TextOf(const TData& dataPoint) {
        std::ostringstream text;
        text << dataPoint;
        return text.str();
    }

    std::optional<TData> selectedData_;
    std::uint64_t generation_ = 0;
    Engine::Tween slide_;
    Engine::Tween scrollTween_;
};

}  // namespace Ombrix::Corvel::UI
