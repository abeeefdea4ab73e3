#include "Scripts/Pool/House.h"

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Pool/TemplateRoot.h"

ENGINE_CONTENT_TYPE(House) { type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("HouseController", &House::HouseController)
        .Field("DecorationCategoryPositions", &House::DecorationCategoryPositions); }

HouseController* House::InstantiateHouse(Engine::SceneObject* parent) const {
    return InstantiateTemplateRoot<::HouseController>(HouseController, parent, *this, "HouseController");
}

std::size_t House::CountDecorationPlaces() const {
    std::size_t n = 0;
    for (const ::DecorationCategoryPositions& entry : DecorationCategoryPositions) n += entry.Positions.size();
    return n;
}

void House::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    SingleAddressResourceableSO::LoadFromJson(json, ctx);
    // Fewer places than decorations to place: the player could never confirm by count (the phase
    // then offers confirm once nothing is left, but the house is still short of places).
    const std::size_t places = CountDecorationPlaces();
    if (places > 0 && places < kPlacesForConfirm) {
        ctx.Error("DecorationCategoryPositions", std::to_string(places) + " decoration places in all; the decoration phase needs " +
                                                     std::to_string(kPlacesForConfirm));
    }
}
