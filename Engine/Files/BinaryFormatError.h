#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// A binary record that cannot be read: truncated, oversized or malformed.
class BinaryFormatError : public std::runtime_error {
public:
    explicit BinaryFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
