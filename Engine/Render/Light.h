#pragma once
#include "Engine/Core/Color.h"
#include <glm/vec3.hpp>

#include <vector>

#include "Engine/Core/Component.h"

namespace Engine {

// A light the presenter shades with; directional lights shine along the object's forward (+Z).
class Light : public Component {
public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot
    float spotAngle = 30.0f;  // full cone angle in degrees
    bool shadows = false;

    glm::vec3 GetDirection() const;

    // Lights between their OnEnable and OnDisable, in enabling order (the presenter's sun is the
    // first directional one).
    static const std::vector<Light*>& GetEnabled();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
