#pragma once
#include <memory>

#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

// One item of a shop tab: its icon, and either its price with a lock or the "collected" mark.
class ShopItemButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> propImage;
    Engine::Ref<Engine::SceneObject> lockObject;
    Engine::Ref<Engine::SceneObject> priceObject;
    Engine::Ref<Engine::SceneObject> collectedObject;
    Engine::Ref<Engine::Text> priceText;
    Engine::PersistentEvent<ShopItemButton*> OnClickEvent;

    void OnClick() { OnClickEvent.Invoke(this); }
    void Setup(std::shared_ptr<Engine::Texture2D> icon, int price, bool unlocked);
    void SetIcon(std::shared_ptr<Engine::Texture2D> icon);
    void SetPrice(int price);
    // `unlocked` means owned: the lock and price show exactly when it is not.
    void SetLocked(bool unlocked);
    void UpdateButton(bool unlocked) { SetLocked(unlocked); }

protected:
    void OnEnable() override;
    void OnDisable() override;

};
