/*
 * Lets a field name a data asset by address and look it up only when Load is called. Load on an
 * unassigned reference throws std::logic_error from Address().
 */
#pragma once
#include <memory>

#include "Kerno/ResourceableAssets/ResourceableReference.h"
#include "Kerno/ResourceableAssets/Resourceables.h"

namespace Ombrix::Kerno::ResourceableAssets {

// A data asset by address.
template <class T>
class SORes : public ResourceableReference<T> {
public:
    SORes() : ResourceableReference<T>(ResourceType::DataAsset) {}
    std::shared_ptr<T> Load() const { return Resourceables::Load<T>(this->Address()); }
};

}  // namespace Ombrix::Kerno::ResourceableAssets

// Whatever T is, only the address is read and written.
template <class T>
struct Engine::FieldTraits<Ombrix::Kerno::ResourceableAssets::SORes<T>>
    : Engine::ResourceableReferenceTraits {};
