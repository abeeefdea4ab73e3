#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Texture2D.h"
#include "Kerno/SettingsAwareBehaviour.h"
#include "Scripts/BrushLD.h"
#include "Scripts/GrassCutting/GrassToolTextureSettings.h"

// The cut mask (white: grass, black: cut) and a coarse grid over it that counts which cells the
// mower has touched. Completion is the share of touched cells, not of painted texels.
class GrassToolTexturePainting : public Ombrix::Kerno::SettingsAwareBehaviour<GrassToolTextureSettings> {
public:
    Engine::Ref<BrushLD> Brush;
    // A cell is touched for the first time; listeners still see it uncut.
    Engine::Event<> OnCompletePatch;

    Engine::RenderTexture* PaintTexture() const { return paintTexture.get(); }
    int Segments() const { return paintMapSegments; }

    void Reset();
    void Paint(const glm::vec2& textureCoord);
    // Outside the grid (a coordinate outside 0..1) counts as cut.
    bool IsPainted(const glm::vec2& textureCoord) const;
    float GetCompletionPercentage() const;
    void Complete();

protected:
    void OnDestroy() override;

private:
    // The cell index of a coordinate, or -1 outside the grid.
    int CellOf(const glm::vec2& textureCoord) const;

    std::unique_ptr<Engine::RenderTexture> paintTexture;
    std::unique_ptr<Engine::Texture2D> whiteTexture;
    // Row-major S x S; empty before the first reset.
    std::vector<bool> paintMap;
    int cutCells = 0;
    int paintMapSegments = 10;
};
