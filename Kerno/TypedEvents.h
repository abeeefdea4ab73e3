/*
 * Gives short names to single-argument instantiations of the engine's persistent event, so they
 * differ only in the type of value handed to the listeners.
 */
#pragma once
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Color.h"

namespace Engine {
// Declared but not defined here, which is enough for events that carry a pointer; a listener that
// dereferences one needs the full header.
class SceneObject;
class Transform;
}  // namespace Engine

namespace Ombrix::Kerno {

// Content-wirable events with one argument, raised synchronously.
using IntEvent = Engine::PersistentEvent<int>;
using StringEvent = Engine::PersistentEvent<std::string>;
using BoolEvent = Engine::PersistentEvent<bool>;
using FloatEvent = Engine::PersistentEvent<float>;
using ColorEvent = Engine::PersistentEvent<Engine::Color>;
using SceneObjectEvent = Engine::PersistentEvent<Engine::SceneObject*>;
using TransformEvent = Engine::PersistentEvent<Engine::Transform*>;
using Vector2Event = Engine::PersistentEvent<glm::vec2>;
using Vector3Event = Engine::PersistentEvent<glm::vec3>;

}  // namespace Ombrix::Kerno
