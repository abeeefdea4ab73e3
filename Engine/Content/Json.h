#pragma once
#include <nlohmann/json.hpp>

namespace Engine {
// Content JSON keeps the key order of the file: dictionaries and object lists load in the order
// a designer wrote them.
using Json = nlohmann::ordered_json;
}  // namespace Engine
