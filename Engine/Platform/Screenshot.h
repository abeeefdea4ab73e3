#pragma once
#include <string>

#include <glm/vec2.hpp>

namespace Engine::Platform {

// Reads the current GL framebuffer back and writes it as a PNG (top row first).
// Returns false and fills `error` when reading or writing fails.
bool WriteFramebufferPng(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace Engine::Platform
