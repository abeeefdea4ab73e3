#pragma once

namespace Ombrix::Corvel::ScratchAndPaint {

// The brushes' shaders, registered with the shader library at start-up. The paint passes draw
// the engine's stamp ("_From"-"_To", "_Radius", "_Brush", "_Paint" x "_PaintColor", "_Stencil",
// "_Opacity" or "_StepOpacity", "_MaxOpacity"); the erase passes take the same stamp's coverage
// off the alpha. The composing passes write "_Canvas" with the stamp applied into their target
// (a temporary the brush then copies back); the blending passes change the target in place.
class BrushShaders {
public:
    static constexpr const char* kPaint = "ScratchAndPaint/Paint";
    static constexpr const char* kErase = "ScratchAndPaint/Erase";
    static constexpr const char* kPaintBlend = "ScratchAndPaint/PaintBlend";
    static constexpr const char* kEraseBlend = "ScratchAndPaint/EraseBlend";
    static constexpr const char* kClear = "ScratchAndPaint/Clear";
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
