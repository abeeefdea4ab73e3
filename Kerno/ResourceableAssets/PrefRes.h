#pragma once
#include "Kerno/ResourceableAssets/ResourceableReference.h"
#include "Kerno/ResourceableAssets/Resourceables.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A template by address; T is a component of the template's root.
template <class T>
class PrefRes : public ResourceableReference<T> {
public:
    PrefRes() : ResourceableReference<T>(ResourceType::Template) {}
    T* Instantiate(Engine::Transform* parent, bool worldPositionStays) const {
        return Resourceables::Instantiate<T>(this->Address(), parent, worldPositionStays);
    }
};

}  // namespace Ombrix::Kerno::ResourceableAssets

template <class T>
struct Engine::FieldTraits<Ombrix::Kerno::ResourceableAssets::PrefRes<T>>
    : Engine::ResourceableReferenceTraits {};
