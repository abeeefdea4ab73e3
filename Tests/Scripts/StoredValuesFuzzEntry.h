#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace StoredValuesFuzz {

// The keys the game reads back from its store, in the order an input's records name them.
const char* const* Keys(std::size_t& count);

// One input of the stored values' readers: records of (key, integer or text value) planted in a
// fresh store, then every reader of those keys run once, as a start of the game would. False
// (with the problem) when a reader throws, answers outside what it promises, or drops a value it
// refused without keeping it aside.
bool ReadEveryKey(const std::uint8_t* data, std::size_t size, std::string& problem);

}  // namespace StoredValuesFuzz
