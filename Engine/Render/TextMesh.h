#pragma once
#include <string>

#include "Engine/Core/Color.h"
#include "Engine/Render/Renderer.h"

namespace Engine {

// A text label placed in the 3D scene (in the object's XY plane, facing -Z). Data only: the
// presenter lays out the glyphs with its font atlas.
class TextMesh : public Renderer {
public:
    Kind GetKind() const override { return Kind::Text; }
    enum class Anchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    enum class Alignment { Left, Center, Right };

    std::string text;
    int fontSize = 32;           // glyph atlas size in pixels
    float characterSize = 0.1f;  // world height of one line at scale 1
    float lineSpacing = 1.0f;
    Anchor anchor = Anchor::MiddleCenter;
    Alignment alignment = Alignment::Center;
    Color color = Color::White();

    // Rough bounds: characterSize tall per line, 0.6 x characterSize per character.
    Bounds GetWorldBounds() const override;
};

}  // namespace Engine
