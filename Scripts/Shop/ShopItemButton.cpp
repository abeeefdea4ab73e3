/*
 * Shows one shop item and reports clicks on it. Setup() fills icon, price and owned state in one
 * go, and each part can also be updated alone. A click on the inner button is passed on through
 * OnClickEvent with this object as argument, so a listener can tell which item was chosen.
 */
#include "Scripts/Shop/ShopItemButton.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& ref, bool active) {
    if (Engine::SceneObject* o = ref.Get()) o->SetActive(active);
}

}  // namespace

void ShopItemButton::OnEnable() {
    if (Engine::Button* b = button.Get()) b->OnClick.AddListener([this] { OnClick(); }, this);
}

void ShopItemButton::OnDisable() {
    // Pairs with OnEnable; without it, each time the button is shown again another listener would
    // be added and one click would be reported several times.
    if (Engine::Button* b = button.Get()) b->OnClick.RemoveListeners(this);
}

void ShopItemButton::Setup(std::shared_ptr<Engine::Texture2D> icon, int price, bool unlocked) {
    SetIcon(std::move(icon));
    SetPrice(price);
    SetLocked(unlocked);
}

void ShopItemButton::SetIcon(std::shared_ptr<Engine::Texture2D> icon) {
    if (Engine::Image* image = propImage.Get()) image->sprite.SetTexture(std::move(icon));
}

void ShopItemButton::SetPrice(int price) {
    if (Engine::Text* text = priceText.Get()) text->text = std::to_string(price);
}

// The argument is the opposite of the name: SetLocked(true) hides lock and price and shows the
// collected mark.
void ShopItemButton::SetLocked(bool unlocked) {
    SetActive(lockObject, !unlocked);
    SetActive(priceObject, !unlocked);
    SetActive(collectedObject, unlocked);
}

ENGINE_CONTENT_TYPE(ShopItemButton) {
    type.Field("button", &ShopItemButton::button)
        .Field("propImage", &ShopItemButton::propImage)
        .Field("lockObject", &ShopItemButton::lockObject)
        .Field("priceObject", &ShopItemButton::priceObject)
        .Field("collectedObject", &ShopItemButton::collectedObject)
        .Field("priceText", &ShopItemButton::priceText)
        .Field("OnClickEvent", &ShopItemButton::OnClickEvent);
}
