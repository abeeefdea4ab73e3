#pragma once
#include "Corvel/ScratchAndPaint/Brush.h"

// The game's brush: a stamp blends straight into the canvas, with no temporary.
class BrushLD : public Ombrix::Corvel::ScratchAndPaint::Brush {
protected:
    void StampOnto(Engine::RenderTexture& target) override;
    bool ReadsCanvas() const override { return false; }
};
