#pragma once
#include <memory>
#include <vector>

#include "Corvel/Selectors/BaseSelector.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Scripts/Selectors/SelectorButton.h"

class House;

// The edge styles of "EdgeMakingTilesProperties" in collection order, owned and locked mixed.
class EdgeMakingSelector : public Ombrix::Corvel::UI::BaseSelector<Ombrix::Corvel::UI::DisplayableSelectorData, SelectorButton> {
public:
    static constexpr const char* kCollection = "EdgeMakingTilesProperties";

    Engine::Ref<House> house;

    Engine::Routine SetupDataCoroutineForHouse(House* forHouse);
    void SetupDataForHouse(House* forHouse);
    // Hides at once; the slide-out routine runs on behind it and gives way to a newer set-up.
    Engine::Routine ClearDataCoroutine();

    std::vector<Ombrix::Corvel::UI::DisplayableSelectorData> GetAvailableData() override;
    bool ShouldPreselectFirstAvailableData() override { return false; }
};
