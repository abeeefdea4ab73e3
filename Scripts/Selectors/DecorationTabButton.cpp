/*
 * Colours a tab button by asking the panel which page is showing. While enabled it listens to the
 * panel's TabChanged and repaints on each change; while disabled it has no listener, so enabling
 * repaints once to catch up.
 */
#include "Scripts/Selectors/DecorationTabButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Selectors/DecorationTabs.h"

ENGINE_CONTENT_TYPE(DecorationTabButton) {
    type.Base<Engine::Component>()
        .Field("Tabs", &DecorationTabButton::Tabs)
        .Field("IsPoolTab", &DecorationTabButton::IsPoolTab)
        .Field("Image", &DecorationTabButton::Image)
        .Field("ActiveColor", &DecorationTabButton::ActiveColor)
        .Field("InactiveColor", &DecorationTabButton::InactiveColor);
}

bool DecorationTabButton::IsActive() const {
    const DecorationTabs* tabs = Tabs.Get();
    // One comparison serves both kinds of button: with the yard showing, IsPoolShowing() is false,
    // which matches the button whose IsPoolTab is false.
    return tabs != nullptr && tabs->IsPoolShowing() == IsPoolTab;
}

void DecorationTabButton::Refresh() {
    if (Engine::Image* image = Image.Get()) image->SetColor(IsActive() ? ActiveColor : InactiveColor);
}

void DecorationTabButton::OnEnable() {
    // Shown again: the page may have changed while it was off.
    if (DecorationTabs* tabs = Tabs.Get()) tabs->TabChanged.AddListener([this] { Refresh(); }, this);
    Refresh();
}

void DecorationTabButton::OnDisable() {
    if (DecorationTabs* tabs = Tabs.Get()) tabs->TabChanged.RemoveListeners(this);
}
