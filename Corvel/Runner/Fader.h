#pragma once
#include <string>

#include "Engine/Core/Component.h"

namespace Engine {
class SceneObject;
}

namespace Ombrix::Corvel::Runner {

// Makes what it touches fade out and stop colliding.
class Fader : public Engine::Component {
public:
    float FadeTime = 0.0f;
    std::string MaterialColorName = "_BaseColor";

    // Every material of the object and below with the colour property turns transparent and fades
    // its alpha to 0 over FadeTime; every collider there is switched off at once.
    void Fade(Engine::SceneObject& sceneObject);
};

}  // namespace Ombrix::Corvel::Runner
