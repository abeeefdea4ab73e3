#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace ContentFuzz {

// One input of the content readers: the bytes as a file of its own class, as a scene, and, when
// they are a JSON object, as every asset class and every component class of the shipped content
// in turn (a template's components) and as a template's root object, all checked in one content
// folder. False (with the problem) when a reader throws, or a file that is no JSON object goes
// unreported; a file the readers refuse with messages is fine.
bool LoadAsEveryClass(const std::uint8_t* data, std::size_t size, std::string& problem);

}  // namespace ContentFuzz
