#pragma once
#include <memory>

#include "Engine/Content/Template.h"
#include "Kerno/ResourceableAssets/SingleAddressResourceableSO.h"

// The loadable map house of a level: the model template shown at its spot on the street.
class SagaHouse : public Ombrix::Kerno::ResourceableAssets::SingleAddressResourceableSO {
public:
    std::shared_ptr<Engine::Template> SagaHouseAsset;
};
