/*
 * Names the item sort orders as fixed 32-bit values.
 */
#pragma once
#include <cstdint>

namespace Ombrix::Corvel::Inventory {

enum class InventoryItemSortOption : std::int32_t { NoSort = 0, NewestFirst = 1, OldestFirs = 2 };

}  // namespace Ombrix::Corvel::Inventory
