#pragma once
#include <memory>

#include "Engine/Content/AssetDatabase.h"
#include "Kerno/ResourceableAssets/ResourceLocator.h"

namespace Ombrix::Kerno::ResourceableAssets {

// The entry points the rest of the program uses, through the global resource locator. Without a
// locator asset every call yields none.
struct Resourceables {
    template <class T>
    static std::shared_ptr<T> Load(const ResourceAddress& address) {
        const ResourceLocator* locator = ResourceLocator::GlobalInstance();
        return locator ? locator->Load<T>(address) : nullptr;
    }
    template <class T>
    static T* Instantiate(const ResourceAddress& address, Engine::Transform* parent, bool worldPositionStays) {
        const ResourceLocator* locator = ResourceLocator::GlobalInstance();
        return locator ? locator->Instantiate<T>(address, parent, worldPositionStays) : nullptr;
    }
    // Releases every loaded asset that nothing references any more.
    static std::size_t UnloadUnusedAssets() {
        return Engine::Runtime::Current().GetService<Engine::AssetDatabase>().UnloadUnusedAssets();
    }
};

}  // namespace Ombrix::Kerno::ResourceableAssets
