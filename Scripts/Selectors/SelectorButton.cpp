/*
 * Fills a strip button from its data point: icon first, then padlock, then the item's viewed mark
 * in the inventory. The lock state comes from the base button.
 */
#include "Scripts/Selectors/SelectorButton.h"

#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/LidoroInventory.h"

using Ombrix::Corvel::UI::DisplayableSelectorData;
using Ombrix::Corvel::UI::SelectorLockType;

ENGINE_CONTENT_TYPE(SelectorButton) {
    type.Base<Ombrix::Corvel::UI::BaseSelectorButton<DisplayableSelectorData>>()
        .Field("Image", &SelectorButton::Image)
        .Field("LockIcon", &SelectorButton::LockIcon);
}

void SelectorButton::Setup(const DisplayableSelectorData& dataPoint) {
    SetIcon(dataPoint);
    // An item locked with type RV is not unlocked either, yet gets no padlock.
    if (Engine::Image* padlock = LockIcon.Get()) padlock->SetEnabled(!IsUnlocked() && LockType() != SelectorLockType::RV);
    // Locked items stop here, so they stay unviewed until a button is built for them after
    // unlocking.
    if (!IsUnlocked() || dataPoint.Item == nullptr) return;
    LidoroInventory* inventory = LidoroInventory::Instance();
    if (inventory != nullptr && !inventory->IsViewed(dataPoint.Item.get())) {
        inventory->MarkViewed(std::vector<const Ombrix::Corvel::Inventory::IInventoryItem*>{dataPoint.Item.get()});
    }
}

void SelectorButton::OnUnlock() {
    if (Engine::Image* icon = Image.Get()) icon->SetColor(Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void SelectorButton::SetIcon(const DisplayableSelectorData& dataPoint) {
    Engine::Image* icon = Image.Get();
    if (icon == nullptr) return;
    Engine::Texture2D* texture = dataPoint.Item ? dataPoint.Item->GetIcon() : nullptr;
    // Starts from an empty sprite so that an item without an icon does not keep the picture of the
    // item shown before.
    icon->sprite = Engine::Sprite();
    if (texture != nullptr) icon->sprite.texture = Engine::Ref<Engine::Texture2D>(texture);
}
