/*
 * Decides which decorations a strip offers for a house, and in what order. GetAvailableData does
 * the main work: it loads the collection's items, filters them by the house's places, a usable
 * template and, once placements are known, free room, then sorts what remains.
 * SetupDataCoroutineForHouse begins with placements unknown, and SetupDataForHouse later supplies
 * them and compares the new list with lastData. Both set house and placedDecorations before asking
 * for the list, because GetAvailableData reads them from the members. CheckContent looks for
 * broken item addresses without loading the decorations.
 */
#include "Scripts/Selectors/DecorationSelector.h"

#include <algorithm>
#include <filesystem>

#include "Corvel/Inventory/InventoryItemCollection.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Decoration/Decoration.h"
#include "Scripts/Decoration/DecorationAsset.h"
#include "Scripts/Decoration/DecorationAssetObject.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/Pool/House.h"
#include "Scripts/Selectors/SelectorDataLists.h"

using Ombrix::Corvel::UI::DisplayableSelectorData;
using Ombrix::Corvel::UI::SelectorLockType;

ENGINE_CONTENT_TYPE(DecorationSelector) {
    type.Base<Ombrix::Corvel::UI::BaseSelector<DisplayableSelectorData, SelectorButton>>()
        .Field("DecorationSelectorSettings", &DecorationSelector::DecorationSelectorSettings)
        .Field("DecorationCategoryCollection", &DecorationSelector::DecorationCategoryCollection);
}

namespace {

// Gives null both for an item that is not an address asset and for an address that yields no
// Decoration; GetAvailableData reports the two alike.
std::shared_ptr<Decoration> LoadDecoration(const DisplayableSelectorData& data) {
    auto address = std::dynamic_pointer_cast<Ombrix::Kerno::ResourceableAssets::ResourceableAddressAsset>(data.Item);
    if (!address) return nullptr;
    return Ombrix::Kerno::ResourceableAssets::Resourceables::Load<Decoration>(Ombrix::Kerno::ResourceableAssets::ResourceAddress(address));
}

// The result points into the house's own list, so it is valid only while that list is unchanged.
// Null means the decoration has no category or the house has no entry for it; the first matching
// entry wins.
const std::vector<DecorationPosition>* PositionsOf(const House& house, const Decoration& decoration) {
    if (!decoration.DecorationCategory) return nullptr;
    for (const DecorationCategoryPositions& entry : house.DecorationCategoryPositions) {
        if (entry.Category == decoration.DecorationCategory) return &entry.Positions;
    }
    return nullptr;
}

// Whether `location` (a path under Resources without extension) names a file some loader reads.
// Only looked up, not loaded: the strip loads its decorations when it is first filled.
bool AssetFileExists(const Engine::AssetDatabase& assets, const std::string& location) {
    for (const std::string& extension : Engine::AssetDatabase::LoaderExtensions()) {
        if (std::filesystem::is_regular_file(assets.ResourcesFolder() / (location + extension))) return true;
    }
    return false;
}

}  // namespace

void DecorationSelector::CheckContent(Engine::LoadContext& ctx, const std::string& path) const {
    namespace RA = Ombrix::Kerno::ResourceableAssets;
    const RA::ResourceLocator* locator = RA::ResourceLocator::GlobalInstance();
    Engine::AssetDatabase* assets = ctx.Assets();
    // Without a locator nothing resolves at all, and that folder's own check says so.
    if (!DecorationCategoryCollection || locator == nullptr || assets == nullptr) return;
    const std::string file = assets->PathOf(DecorationCategoryCollection.get());
    const auto& items = DecorationCategoryCollection->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string key = (file.empty() ? std::string("the collection") : file) + ": " + Engine::LoadContext::Index("items", i);
        if (!items[i]) {
            ctx.Error(Engine::LoadContext::Join(path, "DecorationCategoryCollection"), key + ": no item; nothing is offered there");
            continue;
        }
        const RA::ResourceLocatorEntry* entry = locator->Find(RA::ResourceAddress(std::shared_ptr<RA::ResourceableAddressAsset>(items[i])));
        std::string name = assets->PathOf(items[i].get());
        if (name.empty()) name = items[i]->GetName();
        std::string problem;
        // The file test reads entry->location, so it may run only after the entry is known to
        // exist.
        if (entry == nullptr) problem = "address " + name + " is not registered with the resource locator";
        else if (!AssetFileExists(*assets, entry->location)) problem = "address " + name + " leads to " + entry->location + ", which is no file";
        if (!problem.empty()) ctx.Error(Engine::LoadContext::Join(path, "DecorationCategoryCollection"), key + ": " + problem + "; the item is not offered");
    }
}

bool DecorationSelector::CanShow(const Data& data, const Decoration& decoration) {
    std::shared_ptr<DecorationAssetObject> asset;
    if (decoration.DecorationAsset) {
        asset = Ombrix::Kerno::ResourceableAssets::Resourceables::Load<DecorationAssetObject>(
            Ombrix::Kerno::ResourceableAssets::ResourceAddress(decoration.DecorationAsset));
    }
    // This reason stands when the asset is null, because the test below then stops before IsUsable
    // can put its own reason in place.
    std::string why = "its DecorationAsset address loads nothing";
    if (asset && asset->IsUsable(why)) return true;
    // Once per item and strip: the list is built again after every placement.
    if (reported.insert(data.Item.get()).second) {
        Engine::Log::Error("DecorationSelector: item " + data.Name() + " is not offered: " + why, this);
    }
    return false;
}

Engine::Routine DecorationSelector::SetupDataCoroutineForHouse(House* forHouse) {
    house = forHouse;
    // Clearing the placements turns the free-place filter off, so decorations are listed here even
    // if their places are taken. The list stored next is what SetupDataForHouse compares against.
    placedDecorations.reset();
    lastData = GetAvailableData();
    co_await SetupDataCoroutine();
}

void DecorationSelector::SetupDataForHouse(House* forHouse, std::vector<DecorationAsset*> placed) {
    house = forHouse;
    // An engaged but empty list differs from none: it says that nothing is placed, and the
    // free-place filter is on from here.
    placedDecorations.emplace();
    for (DecorationAsset* d : placed) {
        if (d != nullptr) placedDecorations->emplace_back(d);
    }
    std::vector<Data> data = GetAvailableData();
    // Only the counts are compared. Going from five offered decorations to four rebuilds the
    // strip; five to five leaves the strip and its selection alone.
    if (data.size() != lastData.size()) {
        // The selection is copied before it is dropped, so that it can be looked up in the new
        // list and selected again.
        const std::optional<Data> selected = SelectedData();
        DeselectData();
        ChangeData(data);
        if (selected) {
            if (std::find(data.begin(), data.end(), *selected) != data.end()) SelectData(*selected);
            else ItemSelected.Invoke(Data{});  // the selection has gone
        }
    }
    lastData = std::move(data);
}

// Items are matched by unique id, not by pointer. A null or unlisted item leaves the index at -1,
// which is passed on to the slot calculation.
void DecorationSelector::ScrollToItem(const Ombrix::Corvel::Inventory::IInventoryItem* item) {
    const std::vector<Data>& data = availableData;
    int index = -1;
    for (std::size_t i = 0; i < data.size() && item != nullptr; ++i) {
        if (data[i].Item && data[i].Item->GetUniqueId() == item->GetUniqueId()) {
            index = static_cast<int>(i);
            break;
        }
    }
    ScrollTo(SelectorDataLists::MiddleSlotPosition(index, static_cast<int>(data.size())), 1.0f);
}

// Scale, rotation and offset are applied in that order, then the parent space. The result is
// axis-aligned and encloses the turned box: with no parent and unit scale, a box from (-1, 0, -2)
// to (1, 1, 2) turned 90 degrees about Y at (10, 0, 0) spans 8 to 12 in X and -1 to 1 in Z.
Engine::Bounds DecorationSelector::BoxAt(const Engine::Bounds& localBounds, const DecorationPosition& position, const Engine::Transform* space) {
    auto place = [&](const glm::vec3& local) {
        const glm::vec3 p = position.Position + position.Rotation * (position.Scale * local);
        return space != nullptr ? space->TransformPoint(p) : p;
    };
    // The box starts as a point at the transformed centre, which lies inside the final box and so
    // cannot enlarge it.
    Engine::Bounds box(place(localBounds.center), glm::vec3(0.0f));
    const glm::vec3 mn = localBounds.GetMin(), mx = localBounds.GetMax();
    // Each factor picks the minimum (0) or maximum (1) per axis; (0, 0, 1) is the corner at
    // minimum X, minimum Y and maximum Z.
    for (const glm::vec3& f : iterators) box.Encapsulate(place(mn + (mx - mn) * f));
    return box;
}

bool DecorationSelector::HasFreePlace(const Decoration& decoration, const std::vector<DecorationPosition>& positions,
                                      const std::vector<DecorationAsset*>& placed) {
    // Placed decorations stand under the decorations controller: its transform is the places' space.
    const Engine::Transform* space = nullptr;
    // The first placed decoration with a parent supplies the space for all places. If nothing is
    // placed, the space does not matter, since no box can be taken.
    for (const DecorationAsset* d : placed) {
        if (d != nullptr && d->GetTransform()->GetParent() != nullptr) {
            space = d->GetTransform()->GetParent();
            break;
        }
    }
    // One free place is enough: with three places and two covered the answer is true. A category
    // with an empty list of places gives false.
    for (const DecorationPosition& position : positions) {
        const Engine::Bounds box = BoxAt(decoration.LocalBounds, position, space);
        const bool taken = std::any_of(placed.begin(), placed.end(), [&](const DecorationAsset* d) { return d != nullptr && d->Intersects(box); });
        if (!taken) return true;
    }
    return false;
}

std::vector<DisplayableSelectorData> DecorationSelector::GetAvailableData() {
    std::vector<Data> out;
    const Ombrix::Corvel::Inventory::InventoryItemCollection* collection = DecorationCategoryCollection.get();
    const House* forHouse = house.Get();
    if (collection == nullptr || forHouse == nullptr) return out;
    const LidoroInventory* inventory = LidoroInventory::Instance();
    std::vector<DecorationAsset*> placed;
    if (placedDecorations) {
        // The references are resolved anew on each call, so a decoration destroyed since it was
        // recorded no longer blocks a place.
        for (const auto& ref : *placedDecorations) {
            if (DecorationAsset* d = ref.Get()) placed.push_back(d);
        }
    }
    struct Entry {
        Data data;
        int category;
    };
    std::vector<Entry> entries;
    for (const auto& item : *collection) {
        if (!item) continue;
        // Without an inventory each item counts as locked, but it is still offered.
        const bool unlocked = inventory != nullptr && inventory->IsUnlocked(item.get());
        Data data(item, unlocked ? SelectorLockType::None : SelectorLockType::Progression);
        const std::shared_ptr<Decoration> decoration = LoadDecoration(data);
        if (!decoration) {
            Engine::Log::Error("DecorationSelector: item " + data.Name() + " does not load a Decoration; it is not offered", this);
            continue;
        }
        const std::vector<DecorationPosition>* positions = PositionsOf(*forHouse, *decoration);
        // Having no places for a category is normal for a house, so the item is left out without
        // an error.
        if (positions == nullptr) continue;
        if (!CanShow(data, *decoration)) continue;
        // The box tests come last and run only when placements are known, as at phase entry there
        // is nothing to test against.
        if (placedDecorations && !HasFreePlace(*decoration, *positions, placed)) continue;
        const auto* settings = DecorationSelectorSettings.get();
        // Without settings each item gets -1, so the category sort keeps the collection's order.
        entries.push_back({std::move(data), settings != nullptr ? settings->IndexOf(decoration->DecorationCategory.get()) : -1});
    }
    // The less important key is sorted first, and the stable second sort keeps that order within
    // each lock group. Locked A in category 0, unlocked B in 2 and unlocked C in 1 become A, C, B
    // and then C, B, A.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.category < b.category; });
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.data.LockType() == SelectorLockType::None && b.data.LockType() != SelectorLockType::None;
    });
    for (Entry& e : entries) out.push_back(std::move(e.data));
    return out;
}
