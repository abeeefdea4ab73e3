/*
 * Runs the two-page decoration panel. House set-up, clearing and deselection are handed to both
 * strips, while the panel itself moves as one piece through a single shared tween. Which page
 * shows is not stored separately: it is read from the pool canvas's enabled state, and switching
 * pages raises TabChanged when that state was different. Picks made in either strip are raised
 * again as the panel's own events. OnCreate must run before the first slide, since it records the
 * position the panel slides back to.
 */
#include "Scripts/Selectors/DecorationTabs.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/TweenAwaitables.h"

ENGINE_CONTENT_TYPE(DecorationTabs) {
    type.Base<Engine::Component>()
        .Field("Settings", &DecorationTabs::Settings)
        .Field("PoolButton", &DecorationTabs::PoolButton)
        .Field("YardButton", &DecorationTabs::YardButton)
        .Field("PoolSelector", &DecorationTabs::PoolSelector)
        .Field("YardSelector", &DecorationTabs::YardSelector)
        .Field("PoolCanvas", &DecorationTabs::PoolCanvas)
        .Field("YardCanvas", &DecorationTabs::YardCanvas)
        .Field("TabChanged", &DecorationTabs::TabChanged)
        .Field("ItemSelected", &DecorationTabs::ItemSelected)
        .Field("LockedItemSelected", &DecorationTabs::LockedItemSelected)
        .Method("PoolSelected", &DecorationTabs::PoolSelected)
        .Method("YardSelected", &DecorationTabs::YardSelected)
        .Method("Restart", &DecorationTabs::Restart);
}

void DecorationTabs::OnCreate() {
    for (DecorationSelector* s : {PoolSelector.Get(), YardSelector.Get()}) {
        if (s == nullptr) continue;
        // Listeners are registered with this panel as owner, which is what lets OnDestroy remove
        // them with RemoveListeners(this).
        s->ItemSelected.AddListener([this](Data d) { ItemSelected.Invoke(d); }, this);
        s->LockedItemSelected.AddListener([this](Data d) { LockedItemSelected.Invoke(d); }, this);
    }
    if (Engine::Button* b = PoolButton.Get()) b->OnClick.AddListener([this] { PoolSelected(); }, this);
    if (Engine::Button* b = YardButton.Get()) b->OnClick.AddListener([this] { YardSelected(); }, this);
    // The canvases are set directly rather than through PoolSelected(), so starting on the pool
    // page raises no TabChanged.
    if (Engine::Canvas* c = PoolCanvas.Get()) c->SetEnabled(true);
    if (Engine::Canvas* c = YardCanvas.Get()) c->SetEnabled(false);
    rectTransform = GetComponent<Engine::RectTransform>();
    // Read here, before Restart() or a slide moves the panel, because this height is the target of
    // every slide in.
    if (Engine::RectTransform* rect = rectTransform.Get()) selectorInitialYPosition = rect->GetAnchoredPosition().y;
}

void DecorationTabs::OnDestroy() {
    // The tween drives this panel's rectangle, so it is stopped before the panel goes away.
    slide.Kill();
    for (DecorationSelector* s : {PoolSelector.Get(), YardSelector.Get()}) {
        if (s == nullptr) continue;
        s->ItemSelected.RemoveListeners(this);
        s->LockedItemSelected.RemoveListeners(this);
    }
    if (Engine::Button* b = PoolButton.Get()) b->OnClick.RemoveListeners(this);
    if (Engine::Button* b = YardButton.Get()) b->OnClick.RemoveListeners(this);
}

// One panel height below the anchor: a panel 300 high hides at y = -300. The height is read on
// each call, so a resized panel still hides by its full height.
float DecorationTabs::HiddenY() const {
    Engine::RectTransform* rect = rectTransform.Get();
    return rect != nullptr ? -rect->GetRect().height : 0.0f;
}

Engine::Routine DecorationTabs::Slide(float y, float duration, bool ease) {
    Engine::RectTransform* rect = rectTransform.Get();
    if (rect == nullptr) co_return;
    // One slide at a time: without this, an unfinished slide in and a new slide out would both
    // write the same y. Killing the old tween also ends the wait of the routine that started it.
    slide.Kill();
    slide = Engine::PropertyTweens::AnchoredPositionY(*rect, y, duration);
    if (ease && Settings) slide.SetEase(Settings->AppearEase());
    // The wait holds its own copy because a later Slide() assigns another tween to the member
    // while this routine is suspended.
    const Engine::Tween mine = slide;
    co_await Engine::WaitForKill(mine);
}

Engine::Routine DecorationTabs::SetupDataCoroutineForHouse(House* house) {
    // The strips' routines are started, not awaited, so they run alongside the slide below; this
    // routine finishes with the slide and says nothing about whether the strips are done.
    if (DecorationSelector* s = PoolSelector.Get()) s->StartRoutine(s->SetupDataCoroutineForHouse(house));
    if (DecorationSelector* s = YardSelector.Get()) s->StartRoutine(s->SetupDataCoroutineForHouse(house));
    co_await Slide(selectorInitialYPosition, Settings ? Settings->AppearDuration() : 0.0f, true);
}

void DecorationTabs::SetupDataForHouse(House* house, const std::vector<DecorationAsset*>& placed) {
    if (DecorationSelector* s = PoolSelector.Get()) s->SetupDataForHouse(house, placed);
    if (DecorationSelector* s = YardSelector.Get()) s->SetupDataForHouse(house, placed);
}

Engine::Routine DecorationTabs::ClearDataCoroutine() {
    co_await Slide(HiddenY(), Settings ? Settings->DisappearDuration() : 0.0f, false);
    // Runs after the slide so that the strips keep their contents while the panel is still in
    // view.
    ResetSelector();
}

void DecorationTabs::ResetSelector() {
    if (DecorationSelector* s = PoolSelector.Get()) s->ResetSelector();
    if (DecorationSelector* s = YardSelector.Get()) s->ResetSelector();
}

void DecorationTabs::DeselectData() {
    if (DecorationSelector* s = PoolSelector.Get()) s->DeselectData();
    if (DecorationSelector* s = YardSelector.Get()) s->DeselectData();
}

bool DecorationTabs::IsPoolShowing() const {
    const Engine::Canvas* c = PoolCanvas.Get();
    return c != nullptr && c->IsEnabled();
}

void DecorationTabs::PoolSelected() {
    // Taken before the canvases change, since IsPoolShowing() reads the pool canvas; afterwards it
    // would no longer tell whether the page really switched.
    const bool wasPool = IsPoolShowing();
    if (Engine::Canvas* c = PoolCanvas.Get()) c->SetEnabled(true);
    if (Engine::Canvas* c = YardCanvas.Get()) c->SetEnabled(false);
    if (!wasPool) TabChanged.Invoke();
}

void DecorationTabs::YardSelected() {
    const bool wasPool = IsPoolShowing();
    if (Engine::Canvas* c = PoolCanvas.Get()) c->SetEnabled(false);
    if (Engine::Canvas* c = YardCanvas.Get()) c->SetEnabled(true);
    if (wasPool) TabChanged.Invoke();
}

void DecorationTabs::Restart() {
    // Goes through the normal switch, so tab buttons repaint if the yard page was showing.
    PoolSelected();
    // A running slide would otherwise move the panel away from the hidden position set below.
    slide.Kill();
    if (Engine::RectTransform* rect = rectTransform.Get()) {
        glm::vec2 p = rect->GetAnchoredPosition();
        p.y = HiddenY();
        rect->SetAnchoredPosition(p);
    }
}

bool DecorationTabs::OffersAnything() const {
    for (const DecorationSelector* s : {PoolSelector.Get(), YardSelector.Get()}) {
        if (s == nullptr) continue;
        for (const Data& d : s->LastData()) {
            // Both pages count, not just the one showing. Entries with any lock type other than
            // None are passed over, so two fully locked strips give false.
            if (d.LockType() == Ombrix::Corvel::UI::SelectorLockType::None) return true;
        }
    }
    return false;
}
