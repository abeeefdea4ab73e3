#pragma once

namespace App {

// The program's version, written into recordings: a recording from another version is refused.
// Raise it with any change that makes the same input play differently.
inline constexpr const char* kProgramVersion = "0.1.0";

}  // namespace App
