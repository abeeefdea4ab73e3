#pragma once
#include <string>

#include "Engine/Content/Asset.h"
#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/TypeBuilderFwd.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/TypeName.h"

namespace Ombrix::Kerno {

// An asset loaded once by its class name from the built-in asset folder. T is the deriving class.
template <class T>
class SingletonAsset : public Engine::Asset {
public:
    // The asset named GetAssetName(), cached once loaded; a failed load caches nothing, so the
    // next access tries again.
    static T* GlobalInstance() {
        if (instance.Get() == nullptr) {
            if (Engine::Runtime* runtime = Engine::Runtime::TryCurrent()) {
                auto& assets = runtime->GetService<Engine::AssetDatabase>();
                if (auto asset = assets.LoadByName<T>(GetAssetName())) {
                    assets.Pin(asset.get());
                    instance = asset.get();
                }
            }
        }
        return instance.Get();
    }

    static std::string GetAssetName() { return Engine::SimpleTypeName<T>(); }

    static void DescribeType(Engine::TypeBuilder<SingletonAsset>& type) { type.template Base<Engine::Asset>().Abstract(); }

private:
    // Weak: the asset database of the runtime owns the asset.
    static inline Engine::Ref<T> instance;
};

}  // namespace Ombrix::Kerno
