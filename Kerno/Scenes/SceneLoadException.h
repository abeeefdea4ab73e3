/*
 * Gives refused scene references their own type, so callers can catch them separately.
 */
#pragma once
#include <stdexcept>
#include <string>

namespace Ombrix::Kerno::Scenes {

class SceneLoadException : public std::runtime_error {
public:
    explicit SceneLoadException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Ombrix::Kerno::Scenes
