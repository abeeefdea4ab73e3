#pragma once
#include <cstdint>
#include <string>

enum class ShopCategoryType : std::int32_t { Pool = 0, Yard = 1, Props = 2 };

// "Pool", "Yard" or "Props"; the number for a value outside the enumeration.
std::string ShopCategoryTypeName(ShopCategoryType type);
