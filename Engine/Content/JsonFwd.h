#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Engine {
// The content JSON type by name only, for headers that pass it along; the files that read or
// write JSON include "Engine/Content/Json.h".
// Content JSON keeps the key order of the file: dictionaries and object lists load in the order
// a designer wrote them.
using Json = nlohmann::ordered_json;
}  // namespace Engine
