#pragma once
#include <glm/vec3.hpp>

namespace Engine::Platform {

// What the presenter spends its time on; each switch exists so a benchmark can weigh it and a
// slow device can go without it.
struct RenderFeatures {
    bool multisampling = true;  // 4 samples where the driver offers them
    bool shadows = true;        // the sun's shadow map, for a light with shadows on
    bool water = true;          // the animated water material (else drawn as a lit surface)
    bool sky = true;            // the gradient behind cameras that clear to their skybox
    bool fog = true;            // light distance fog towards the horizon colour

    // Fog starts this far from the camera and reaches its strongest at fogEnd.
    float fogStart = 30.0f;
    float fogEnd = 110.0f;
    float fogStrength = 0.55f;
    // Ambient light from above and from the ground (sRGB colours), scaled by ambientIntensity.
    glm::vec3 skyAmbient{0.66f, 0.80f, 0.96f};
    glm::vec3 groundAmbient{0.42f, 0.38f, 0.30f};
    float ambientIntensity = 0.55f;
};

}  // namespace Engine::Platform
