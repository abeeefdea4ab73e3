#pragma once
#include <cstdint>
#include <vector>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Engine/Render/StampKernel.h"

// The game's brush: a stamp blends straight into the canvas, with no temporary. A dot of solid,
// fully opaque paint on an RGBA8 canvas (the mowing mask's every stamp) takes a short path: the
// brush's shape is sampled once into a table and each texel of the stamp is one blend.
class BrushLD : public Ombrix::Corvel::ScratchAndPaint::Brush {
public:
    static constexpr int kShapeTableSize = 64;

protected:
    void StampOnto(Engine::RenderTexture& target) override;
    bool ReadsCanvas() const override { return false; }

private:
    // False when the stamp is not a solid opaque dot; then nothing was written.
    bool StampSolidDot(Engine::RenderTexture& target);
    void RefreshShape(const Engine::Texture* brush);

    // Per stamp: each column's squared distance from the dot's centre and its shape-table column.
    std::vector<float> columnDx2_;
    std::vector<int> columnTx_;
    std::vector<float> shape_;  // brush alpha over [-1, 1]^2 of the radius, row-major
    const Engine::Texture* shapeOf_ = nullptr;
    std::uint64_t shapeVersion_ = 0;
};
