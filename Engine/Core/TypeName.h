#pragma once
#include <string>
#include <typeinfo>

namespace Engine {

// The class's own name without namespaces, e.g. "BlackboardPopulator" for
// Ombrix::Kerno::BB::BlackboardPopulator. Template arguments are kept as written.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace Engine
