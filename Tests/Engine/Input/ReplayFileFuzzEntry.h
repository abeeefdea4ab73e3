#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ReplayFuzz {

// One input of the recording reader: decode it; when it is accepted, encode it and decode that,
// which must give the same recording, and encoding again the same bytes. False (with the
// problem) when the round trip differs; an input the reader refuses cleanly is fine.
bool RoundTrip(const std::uint8_t* data, std::size_t size, std::string& problem);

}  // namespace ReplayFuzz
