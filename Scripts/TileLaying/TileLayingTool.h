#pragma once
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TexelRect.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/BB/StoredBehaviour.h"
#include "Scripts/BrushLD.h"
#include "Scripts/TileLaying/TileLayingSettings.h"

class PaintController;
namespace Engine {
class ParticleSystem;
class Shader;
}

// Lays pool tiles where the interaction tool touches the floor: each floor cell once, with a
// falling tile and, 0.2 s later, a pulse and the stamp. The floor shows `canvasPaintTexture`:
// the bare floor with the laid tiles layered on top, rebuilt after the updates only over the
// boxes stamped since the last rebuild. Confirming paints the whole floor and the walls.
class TileLayingTool : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    using Cell = std::pair<int, int>;

    std::shared_ptr<TileLayingSettings> Settings;
    Engine::Ref<BrushLD> Brush;
    const Engine::Shader* ClearShader = nullptr;
    const Engine::Shader* LayerShader = nullptr;
    const Engine::Shader* PaintFullShader = nullptr;
    Engine::Ref<Ombrix::Corvel::InteractionTool::InteractionTool> InteractionTool;
    std::shared_ptr<Engine::Texture2D> TileOutlineTexture;

    void SetPoolTexture(Engine::Texture* texture) { poolTexture = texture; MarkAllDirty(); }
    void SetupPaintController(PaintController* controller);
    Engine::RenderTexture* GetPaintTexture() const { return paintTexture.get(); }
    Engine::RenderTexture* GetCanvasPaintTexture() const { return canvasPaintTexture.get(); }
    Engine::RenderTexture* GetFullPaintTexture() const { return fullPaintTexture.get(); }
    Engine::RenderTexture* GetWallsPaintTexture() const { return wallsPaintTexture.get(); }
    // The tile design for the next cells; null keeps the current one.
    void SetPaint(Engine::Texture* texture);
    Engine::Texture* GetCurrentPaintTexture() const { return currentPaintTexture.Get(); }
    Engine::Routine Paint(glm::vec2 point, glm::vec3 particlePosition);
    void Paint(glm::vec2 from, glm::vec2 to);
    // Lays the cell under a floor texture coordinate unless it is laid; true when it was new.
    bool LayAt(glm::vec2 textureCoordinate);
    void Reset();
    void SetParticlesScale(const glm::vec3& scale) { particlesScale = scale; }
    void SetTargetRenderer(Engine::Renderer* renderer) { targetRenderer = renderer; }
    void PaintPoolWalls();
    void PaintFullPool();
    bool IsCompletionPercentageSatisfied() const;
    void StartTileOutlineAnimation();
    void StopTileOutlineAnimation();
    float CalculateNumberOfTiles() const;

    void OnStartInteraction() {}
    void OnInteract();
    void OnStopInteraction();

    // The cell holding a texture coordinate, by index, the last cell holding the far edge.
    static Cell CellOf(glm::vec2 textureCoordinate, float tileRadius);
    // The cell's centre in texture coordinates.
    static glm::vec2 CellCentre(const Cell& cell, float tileRadius);
    // Whether `laid` cells reach the completion share, lowered by the share of the square
    // texture a floor of that world size leaves uncovered.
    static bool IsCompletionSatisfied(std::size_t laid, float numberOfTiles, float completionPercentage, float sizeX, float sizeZ);

    const std::set<Cell>& PaintedCells() const { return paintedTilesCoordinates; }
    float NumberOfTiles() const { return numberOfTiles; }
    const Engine::TexelRect& PendingRebuild() const { return dirtyRegion; }
    // Rebuilds the canvas now if anything changed (after the updates otherwise).
    void RebuildCanvas();
    Engine::ParticleSystem* GetToolParticles() const;
    Engine::Material* GetToolParticlesMaterial() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterUpdates() override { RebuildCanvas(); }
    void OnDestroy() override;

private:
    void CreateMaterials();
    void CreateTextures();
    void ReleaseMaterials();
    void ReleaseTextures();
    void SetupBrush();
    glm::vec3 NormalizeParticlePositionCoordinates(glm::vec2 key) const;
    void AddToolParticles(const glm::vec3& position);
    // Destroys the falling tiles still in the air (a reset); landed ones have removed themselves.
    void DestroyFallingTiles();
    void SetupWallParticles();
    void MarkAllDirty();
    bool Usable() const;

    std::unique_ptr<Engine::Material> clearMaterial, layerMaterial, paintFullMaterial;
    Engine::Ref<Engine::Texture> poolTexture;
    std::unique_ptr<Engine::RenderTexture> canvasPaintTexture, paintTexture, fullPaintTexture, wallsPaintTexture;
    // The chosen tile as the brush's paint: its pattern laid out over the whole floor on the
    // cell grid, so a stamp shows the tiles the final painting gives there.
    std::unique_ptr<Engine::RenderTexture> paintPatternTexture;
    std::unique_ptr<Engine::Texture2D> squareBrush;
    Engine::TexelRect dirtyRegion;
    std::set<Cell> paintedTilesCoordinates;
    float numberOfTiles = 0.0f;
    // The newest falling tile; `fallingTiles` holds every instance not yet destroyed.
    Engine::Ref<Engine::SceneObject> toolParticles;
    std::vector<Engine::Ref<Engine::SceneObject>> fallingTiles;
    Engine::Ref<Engine::SceneObject> wallPaintingParticles;
    glm::vec3 particlesScale{1.0f};
    Engine::Ref<Engine::Renderer> targetRenderer;
    Engine::Ref<Engine::Texture> particlesTexture;
    Engine::Ref<Engine::Texture> wallsTexture;
    Engine::Ref<Engine::Texture> currentPaintTexture;
    Engine::Ref<::PaintController> paintController;
    bool listening_ = false;
};
