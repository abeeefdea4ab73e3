#pragma once
#include "Corvel/Selectors/BaseSelectorButton.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

// A strip button showing an item's icon, with a padlock while the item is locked by progression.
// Building an unlocked button counts as the player having seen the item.
class SelectorButton : public Ombrix::Corvel::UI::BaseSelectorButton<Ombrix::Corvel::UI::DisplayableSelectorData> {
public:
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Image> LockIcon;

protected:
    void Setup(const Ombrix::Corvel::UI::DisplayableSelectorData& dataPoint) override;
    void OnUnlock() override;
    virtual void SetIcon(const Ombrix::Corvel::UI::DisplayableSelectorData& dataPoint);
};
