#pragma once
#include <vector>

#include "Corvel/Zoomable/ZoomData.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Corvel::Shop {

// How the shop scene shows one item: the camera pose on it, its model, the models it replaces.
struct ShopItemSceneSetting {
    Zoomable::ZoomData ZoomData;
    Engine::Ref<Engine::SceneObject> ShopItemModel;
    std::vector<Engine::Ref<Engine::SceneObject>> ModelsToHide;
};


}  // namespace Ombrix::Corvel::Shop
