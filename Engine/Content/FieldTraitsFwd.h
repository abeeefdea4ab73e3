#pragma once
#include "Engine/Content/JsonFwd.h"
#include "Engine/Content/TypeInfo.h"

namespace Engine {

class LoadContext;

// Declared apart from FieldTraits.h so that a header giving its own value type a content form
// (a specialisation) leaves the JSON library out of everything that includes it.
template <class V, class Enable = void>
struct FieldTraits;

}  // namespace Engine
