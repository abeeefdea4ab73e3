#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine::Platform {

// The current GL framebuffer's pixels, RGBA, top row first; empty when it cannot be read.
std::vector<unsigned char> ReadFramebuffer(glm::ivec2 size);

// Reads the current GL framebuffer back and writes it as a PNG (top row first).
// Returns false and fills `error` when reading or writing fails.
bool WriteFramebufferPng(const std::string& path, glm::ivec2 size, std::string& error);

}  // namespace Engine::Platform
