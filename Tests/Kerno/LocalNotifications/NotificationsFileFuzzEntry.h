#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace NotificationsFuzz {

// One input of the saved-notifications reader: read it; when it is accepted, write the records and
// read them again, which must give the same records and the same bytes once more. False (with the
// problem) when the round trip differs; an input the reader rejects cleanly is fine.
bool RoundTrip(const std::uint8_t* data, std::size_t size, std::string& problem);

}  // namespace NotificationsFuzz
