#include "Scripts/Pool/House.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Pool/HouseController.h"
#include "Scripts/Pool/TemplateRoot.h"

ENGINE_CONTENT_TYPE(House) { type.Base<Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO>().Field("HouseController", &House::HouseController)
        .Field("DecorationCategoryPositions", &House::DecorationCategoryPositions); }

HouseController* House::InstantiateHouse(Engine::SceneObject* parent) const {
    return InstantiateTemplateRoot<::HouseController>(HouseController, parent, *this, "HouseController");
}
