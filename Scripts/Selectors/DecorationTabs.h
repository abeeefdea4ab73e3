#pragma once
#include <memory>
#include <vector>

#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Corvel/Selectors/SelectorSettings.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/Selectors/DecorationSelector.h"

class DecorationAsset;
class House;

// The decoration panel: a pool tab and a yard tab, each a decoration strip on its own page,
// sliding in and out as one; the strips' picks are passed on as the panel's own.
class DecorationTabs : public Engine::Component {
public:
    using Data = Ombrix::Corvel::UI::DisplayableSelectorData;

    std::shared_ptr<Ombrix::Corvel::UI::SelectorSettings> Settings;
    Engine::Ref<Engine::Button> PoolButton;
    Engine::Ref<Engine::Button> YardButton;
    Engine::Ref<DecorationSelector> PoolSelector;
    Engine::Ref<DecorationSelector> YardSelector;
    Engine::Ref<Engine::Canvas> PoolCanvas;
    Engine::Ref<Engine::Canvas> YardCanvas;
    Engine::PersistentEvent<> TabChanged;
    Engine::PersistentEvent<Data> ItemSelected;
    Engine::PersistentEvent<Data> LockedItemSelected;

    Engine::Routine SetupDataCoroutineForHouse(House* house);
    void SetupDataForHouse(House* house, const std::vector<DecorationAsset*>& placed);
    Engine::Routine ClearDataCoroutine();
    void ResetSelector();
    void DeselectData();
    void PoolSelected();
    void YardSelected();
    void Restart();

    bool IsPoolShowing() const;
    float SelectorInitialYPosition() const { return selectorInitialYPosition; }
    // Whether either tab still offers an unlocked decoration.
    bool OffersAnything() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    float HiddenY() const;
    Engine::Routine Slide(float y, float duration, bool ease);

    Engine::Ref<Engine::RectTransform> rectTransform;
    float selectorInitialYPosition = 0.0f;
    Engine::Tween slide;
};
