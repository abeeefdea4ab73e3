#pragma once
#include "Kerno/SingletonAsset.h"

namespace Ombrix::Kerno {

// Marks a global settings asset, reached as T::GlobalInstance().
template <class T>
class SettingsAsset : public SingletonAsset<T> {
public:
    static void DescribeType(Engine::TypeBuilder<SettingsAsset>& type) {
        type.template Base<SingletonAsset<T>>().Abstract();
    }
};

}  // namespace Ombrix::Kerno
