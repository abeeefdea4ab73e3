#pragma once
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/Selectors/BaseSelector.h"
#include "Corvel/Selectors/DisplayableSelectorData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Routines/Routine.h"
#include "Scripts/Selectors/DecorationSelectorSettings.h"
#include "Scripts/Selectors/SelectorButton.h"

class Decoration;
class DecorationAsset;
struct DecorationPosition;
class House;
namespace Ombrix::Corvel::Inventory {
class IInventoryItem;
class InventoryItemCollection;
}  // namespace Ombrix::Corvel::Inventory
namespace Engine {
class Transform;
}

// One decoration tab's strip: the decorations of its collection that still fit somewhere round
// the current house, unlocked ones first, each group in category order.
class DecorationSelector : public Ombrix::Corvel::UI::BaseSelector<Ombrix::Corvel::UI::DisplayableSelectorData, SelectorButton> {
public:
    using Data = Ombrix::Corvel::UI::DisplayableSelectorData;

    std::shared_ptr<::DecorationSelectorSettings> DecorationSelectorSettings;
    std::shared_ptr<Ombrix::Corvel::Inventory::InventoryItemCollection> DecorationCategoryCollection;

    Engine::Routine SetupDataCoroutineForHouse(House* forHouse);
    // After a decoration was placed or erased: the strip is rebuilt only when the number of
    // offered decorations changed, and the selection is raised again (or raised as gone).
    void SetupDataForHouse(House* forHouse, std::vector<DecorationAsset*> placed);
    void ScrollToItem(const Ombrix::Corvel::Inventory::IInventoryItem* item);
    const std::vector<Data>& LastData() const { return lastData; }

    std::vector<Data> GetAvailableData() override;
    bool ShouldPreselectFirstAvailableData() override { return false; }

    // Every item of the collection must be registered with the resource locator at a file: the
    // strip would drop it at run time. The error names the collection's file and the item's key.
    void CheckContent(Engine::LoadContext& ctx, const std::string& path) const override;

    // The world box a decoration's local box takes at a place, where `space` is the decorations
    // controller's transform (null: the places are world placements).
    static Engine::Bounds BoxAt(const Engine::Bounds& localBounds, const DecorationPosition& position, const Engine::Transform* space);
    // Whether some place of the category is free of every placed decoration.
    static bool HasFreePlace(const Decoration& decoration, const std::vector<DecorationPosition>& positions,
                             const std::vector<DecorationAsset*>& placed);

private:
    // Whether the decoration's template loads and has a ghost with a box; an error names it once.
    bool CanShow(const Data& data, const Decoration& decoration);

    // The corners of the unit cube, as factors between a box's minimum and maximum.
    static constexpr std::array<glm::vec3, 8> iterators = {glm::vec3(0, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0), glm::vec3(0, 1, 1),
                                                           glm::vec3(1, 0, 0), glm::vec3(1, 0, 1), glm::vec3(1, 1, 0), glm::vec3(1, 1, 1)};

    Engine::Ref<House> house;
    // None: nothing is known about placed decorations yet (phase entry).
    std::optional<std::vector<Engine::Ref<DecorationAsset>>> placedDecorations;
    std::vector<Data> lastData;
    std::set<const void*> reported;
};
