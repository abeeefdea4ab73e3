/*
 * Passes clicks on its own object's button on to tabButton, whose listeners then react as if it
 * had been clicked itself.
 */
#include "Scripts/Shop/ShopTabButton.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"

void ShopTabButton::OnCreate() {
    thisButton = Engine::Ref<Engine::Button>(GetSceneObject()->GetComponent<Engine::Button>());
    // The lambda holds a bare this, so OnDestroy must remove it, using the same owner.
    if (Engine::Button* b = thisButton.Get()) b->OnClick.AddListener([this] { OnButtonClick(); }, this);
}

void ShopTabButton::OnDestroy() {
    if (Engine::Button* b = thisButton.Get()) b->OnClick.RemoveListeners(this);
}

void ShopTabButton::OnButtonClick() {
    if (Engine::Button* tab = tabButton.Get()) tab->OnClick.Invoke();
}

ENGINE_CONTENT_TYPE(ShopTabButton) { type.Field("tabButton", &ShopTabButton::tabButton); }
