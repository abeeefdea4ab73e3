/*
 * Turns hits on the pool floor into laid tiles and composes the textures that floor and walls
 * show. LayAt maps a texture coordinate to a grid cell, counts a cell once and, after a short fall
 * effect, stamps the chosen design into paintTexture. RebuildCanvas then redraws the changed
 * region of the canvas, the pool's old texture below and the tiles above. OnCreate makes the
 * textures, SetupPaintController puts the canvas on the floor, and SetPaint must supply a design
 * before a stamp can land. The set of painted cells decides when confirming is offered, and
 * PaintFullPool covers floor and walls.
 */
#include "Scripts/TileLaying/TileLayingTool.h"

#include <algorithm>
#include <cmath>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/LayerKernel.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/StampKernel.h"
#include "Engine/Routines/Awaitables.h"
#include "Scripts/TileLaying/PaintController.h"

namespace {

// Shader fields are written by name in content.
template <class B>
void ShaderField(B& type, const char* name, const Engine::Shader* TileLayingTool::*field) {
    // A null shader reads as an empty name and an empty name sets null, so an unset field stays
    // unset and OrBuiltin picks the built-in shader.
    type.template Accessor<std::string>(
        name, [field](const TileLayingTool& t) { return t.*field ? (t.*field)->GetName() : std::string(); },
        [field](TileLayingTool& t, std::string shader) { t.*field = shader.empty() ? nullptr : Engine::Shader::Find(shader); });
}

const Engine::Shader* OrBuiltin(const Engine::Shader* shader, const char* builtin) {
    return shader != nullptr ? shader : Engine::Shader::Find(builtin);
}

}  // namespace

ENGINE_CONTENT_TYPE(TileLayingTool) {
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Field("Settings", &TileLayingTool::Settings)
        .Field("Brush", &TileLayingTool::Brush);
    ShaderField(type, "ClearShader", &TileLayingTool::ClearShader);
    ShaderField(type, "LayerShader", &TileLayingTool::LayerShader);
    ShaderField(type, "PaintFullShader", &TileLayingTool::PaintFullShader);
    type.Field("InteractionTool", &TileLayingTool::InteractionTool).Field("TileOutlineTexture", &TileLayingTool::TileOutlineTexture);
}

// The gate for laying and for the final paint. paintTexture is null before OnCreate and after
// ReleaseTextures, so this also refuses work outside the tool's lifetime.
bool TileLayingTool::Usable() const {
    return Settings != nullptr && TileLayingSettings::IsUsableRadius(Settings->Radius()) && paintTexture != nullptr;
}

void TileLayingTool::OnCreate() {
    if (!Settings) Engine::Log::Error("TileLayingTool on '" + GetSceneObject()->GetName() + "': field 'Settings' is not set; it lays nothing", this);
    else if (!TileLayingSettings::IsUsableRadius(Settings->Radius())) {
        Engine::Log::Error("TileLayingTool: tileRadius " + std::to_string(Settings->Radius()) + " is outside (0, 0.5]; it lays nothing", this);
    }
    numberOfTiles = CalculateNumberOfTiles();
    CreateMaterials();
    CreateTextures();
}

void TileLayingTool::CreateMaterials() {
    clearMaterial = std::make_unique<Engine::Material>(OrBuiltin(ClearShader, Engine::BuiltinShaders::kClear), "TileClear");
    clearMaterial->SetColor("_Color", Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    layerMaterial = std::make_unique<Engine::Material>(OrBuiltin(LayerShader, Engine::BuiltinShaders::kLayer), "TileLayer");
    paintFullMaterial = std::make_unique<Engine::Material>(OrBuiltin(PaintFullShader, Engine::BuiltinShaders::kFullPaint), "TileFullPaint");
}

void TileLayingTool::CreateTextures() {
    int size = Settings ? Settings->TextureSize() : 0;
    if (!TileLayingSettings::IsUsableTextureSize(size)) {
        if (Settings) Engine::Log::Error("TileLayingTool: textureSize " + std::to_string(size) + " is not usable; 1024 is used", this);
        size = 1024;
    }
    auto make = [size](const char* name) {
        auto t = std::make_unique<Engine::RenderTexture>(size, size, Engine::TextureFormat::RGBA8, name);
        t->SetFilterMode(Engine::FilterMode::Bilinear);
        t->Fill(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        return t;
    };
    canvasPaintTexture = make("CanvasPaintTexture");
    paintTexture = make("PaintTexture");
    fullPaintTexture = make("FullPaintTexture");
    wallsPaintTexture = make("WallsPaintTexture");
    paintPatternTexture = make("TilePattern");
    squareBrush = std::make_unique<Engine::Texture2D>(2, 2, Engine::TextureFormat::RGBA8, "SquareTileBrush");
    squareBrush->Fill(Engine::Color::White());
    MarkAllDirty();
}

void TileLayingTool::OnStart() { SetupBrush(); }

void TileLayingTool::SetupBrush() {
    numberOfTiles = CalculateNumberOfTiles();
    BrushLD* brush = Brush.Get();
    if (brush == nullptr) {
        Engine::Log::Error("TileLayingTool on '" + GetSceneObject()->GetName() + "': field 'Brush' is not set; tiles are not stamped", this);
        return;
    }
    brush->SetCanvas(paintTexture.get());
    brush->SetBrush(squareBrush.get());
    brush->SetPaintRadius(Settings ? Settings->Radius() : 0.0f);
    brush->SetPaintStepOpacity(1.0f);
    brush->SetPaintMaxOpacity(1.0f);
}

// Cells along one side, as a cell is twice the radius wide: 0.125 gives 1 / 0.25 = 4. An unusable
// radius gives 0, which callers take as no grid and which keeps the division away from zero.
float TileLayingTool::CalculateNumberOfTiles() const {
    return Settings && TileLayingSettings::IsUsableRadius(Settings->Radius()) ? 1.0f / (2.0f * Settings->Radius()) : 0.0f;
}

void TileLayingTool::OnEnable() {
    if (auto* tool = InteractionTool.Get()) {
        tool->SetEnabled(true);
        tool->OnInteract.AddListener([this] { OnInteract(); }, this);
        tool->OnStopInteraction.AddListener([this] { OnStopInteraction(); }, this);
        tool->OnStartInteraction.AddListener([this] { OnStartInteraction(); }, this);
        // Remembers that the listeners were really added, so OnDisable leaves an interaction tool
        // alone that this tool did not subscribe to.
        listening_ = true;
    }
}

void TileLayingTool::OnDisable() {
    if (auto* tool = InteractionTool.Get(); tool != nullptr && listening_) {
        tool->OnInteract.RemoveListeners(this);
        tool->OnStopInteraction.RemoveListeners(this);
        tool->OnStartInteraction.RemoveListeners(this);
        tool->SetEnabled(false);
    }
    listening_ = false;
}

void TileLayingTool::OnDestroy() {
    ReleaseTextures();
    ReleaseMaterials();
}

void TileLayingTool::ReleaseMaterials() {
    clearMaterial.reset();
    layerMaterial.reset();
    paintFullMaterial.reset();
}

void TileLayingTool::ReleaseTextures() {
    // The floor must not keep showing textures that are gone.
    if (PaintController* pc = paintController.Get()) pc->StopTileOutlineBreathingEffect();
    canvasPaintTexture.reset();
    paintTexture.reset();
    fullPaintTexture.reset();
    wallsPaintTexture.reset();
    paintPatternTexture.reset();
}

void TileLayingTool::SetupPaintController(PaintController* controller) {
    if (controller == nullptr) {
        Engine::Log::Error("TileLayingTool: the pool has no PaintController; tiles cannot be laid", this);
        return;
    }
    // A radius need not divide the floor evenly, so the outline gets a whole number: 0.15 gives
    // 3.33 cells, rounded to 3, the same rounding CellOf uses.
    const float cells = std::round(numberOfTiles > 0.0f ? numberOfTiles : CalculateNumberOfTiles());
    paintController = controller;
    // Taken before SetBottomTexture replaces it, because RebuildCanvas draws this texture under
    // the tiles.
    poolTexture = controller->GetBottomTexture();
    particlesScale = controller->GetPlaneScale();
    // SetBottomTexture also puts the canvas in the detail slot with mix 1; SetTilesOutline must
    // follow to replace that with the outline at mix 0.
    controller->SetBottomTexture(canvasPaintTexture.get());
    controller->SetTilesOutline(TileOutlineTexture.get(), cells);
    targetRenderer = controller->PoolBottomRenderer.Get();
    MarkAllDirty();
    // The floor shows the canvas from this frame on: compose it now, not after the tool's first update.
    RebuildCanvas();
    StartTileOutlineAnimation();
}

void TileLayingTool::StartTileOutlineAnimation() {
    PaintController* pc = paintController.Get();
    if (pc == nullptr || !Settings) return;
    pc->StartTileOutlineBreathingEffect(Settings->TileOutLineOpacityMin(), Settings->TileOutlineOpacityMax(),
                                        Settings->TileOutlineBreathingEffectDuration());
}

void TileLayingTool::StopTileOutlineAnimation() {
    if (PaintController* pc = paintController.Get()) pc->StopTileOutlineBreathingEffect();
}

void TileLayingTool::SetPaint(Engine::Texture* texture) {
    if (texture == nullptr) return;
    currentPaintTexture = texture;
    particlesTexture = texture;
    // The pattern is drawn here once per choice, and the brush then stamps from it instead of from
    // the bare design. Before OnCreate or without settings the drawing is skipped.
    if (paintPatternTexture && paintFullMaterial && Settings) {
        paintPatternTexture->Fill(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        paintFullMaterial->SetFloat("_Rotation", 180.0f);
        paintFullMaterial->SetFloat("_Radius", Settings->Radius());
        Engine::Graphics::Blit(texture, *paintPatternTexture, *paintFullMaterial);
    }
    if (BrushLD* brush = Brush.Get()) brush->SetPaint(paintPatternTexture.get(), Engine::Color::White());
}

// Gives the grid indices of a texture coordinate, held within 0 and cells - 1 on both axes. With
// radius 0.125 there are 4 cells: 0.6 / 0.25 = 2.4 falls in cell 2, and 1.0 gives 4, which is
// pulled back to 3.
TileLayingTool::Cell TileLayingTool::CellOf(glm::vec2 t, float tileRadius) {
    const int cells = std::max(1, static_cast<int>(std::round(1.0f / (2.0f * tileRadius))));
    auto index = [&](float v) {
        const float k = std::floor(v / (2.0f * tileRadius));
        if (!(k > 0.0f)) return 0;  // below the grid, or not a number
        // The comparison is done in float, so a huge value is cut to the last cell before a cast
        // to int could overflow.
        return k >= static_cast<float>(cells - 1) ? cells - 1 : static_cast<int>(k);
    };
    return {index(t.x), index(t.y)};
}

// The way back from CellOf, to the middle of the cell: cell 2 at radius 0.125 is (2 * 2 + 1) *
// 0.125 = 0.625.
glm::vec2 TileLayingTool::CellCentre(const Cell& cell, float tileRadius) {
    return {(2.0f * static_cast<float>(cell.first) + 1.0f) * tileRadius, (2.0f * static_cast<float>(cell.second) + 1.0f) * tileRadius};
}

// The grid counts a square, so an oblong floor lowers the bar by the part its shorter side lacks.
// With 10 cells a side, 90 percent wanted and a floor of 10 by 5, the bar is 90 - 50 = 40, so 40
// laid cells (40 of 100) are enough.
bool TileLayingTool::IsCompletionSatisfied(std::size_t laid, float numberOfTiles, float completionPercentage, float sizeX, float sizeZ) {
    const float big = std::max(sizeX, sizeZ), small = std::min(sizeX, sizeZ);
    if (!(numberOfTiles > 0.0f) || !(big > 0.0f)) return false;
    const float share = static_cast<float>(laid) * 100.0f / (numberOfTiles * numberOfTiles);
    return share >= completionPercentage - (big - small) / big * 100.0f;
}

bool TileLayingTool::IsCompletionPercentageSatisfied() const {
    const Engine::Renderer* floor = targetRenderer.Get();
    if (floor == nullptr || !Settings) return false;
    const glm::vec3 size = floor->GetWorldBounds().GetSize();
    return IsCompletionSatisfied(paintedTilesCoordinates.size(), numberOfTiles, Settings->CompletionPercentage(), size.x, size.z);
}

// Maps a texture coordinate to a world point above the floor. Both axes run against world x and z,
// hence 1 - key, and both are scaled by the longer side. With radius 0.125, 4 cells and a floor of
// 8 by 8, s is 2, and key 0.625 gives 0.5 * 2 * 0.375 / 0.125 = 3 units from the minimum.
glm::vec3 TileLayingTool::NormalizeParticlePositionCoordinates(glm::vec2 key) const {
    const Engine::Renderer* floor = targetRenderer.Get();
    if (floor == nullptr || !(numberOfTiles > 0.0f)) return glm::vec3(0.0f);
    const float r = Settings->Radius();
    const Engine::Bounds bounds = floor->GetWorldBounds();
    const glm::vec3 mn = bounds.GetMin(), mx = bounds.GetMax(), size = bounds.GetSize();
    const float s = std::max(size.x, size.z) / numberOfTiles;
    glm::vec3 p(mn.x + 0.5f * s * ((1.0f - key.x) / r), mx.y + 0.3f, mn.z + 0.5f * s * ((1.0f - key.y) / r));
    // This shift is a fifth of the longer side whatever the radius, taken along the shorter side,
    // or along x on a square floor: in the 8 by 8 case 2 * 0.1 / 0.125 = 1.6.
    if (size.x <= size.z) p.x += s * (-0.1f / r);
    else p.z += s * (-0.1f / r);
    return p;
}

void TileLayingTool::OnInteract() {
    const auto* tool = InteractionTool.Get();
    if (tool == nullptr) return;
    LayAt(tool->InteractionHit().textureCoord);
}

bool TileLayingTool::LayAt(glm::vec2 t) {
    if (!Usable()) return false;
    if (numberOfTiles <= 0.0f) numberOfTiles = CalculateNumberOfTiles();
    const Cell cell = CellOf(t, Settings->Radius());
    // insert reports whether the cell is new, so dragging on over a cell starts one tile there and
    // not one per event. The cell counts from now, before its stamp lands.
    if (!paintedTilesCoordinates.insert(cell).second) return false;
    StartRoutine(Paint(t, NormalizeParticlePositionCoordinates(CellCentre(cell, Settings->Radius()))));
    return true;
}

// The effect starts at once, and the pulse and stamp follow 0.2 s later as the tile comes down.
// Reset can stop this routine in between.
Engine::Routine TileLayingTool::Paint(glm::vec2 point, glm::vec3 particlePosition) {
    AddToolParticles(particlePosition);
    co_await Engine::WaitForSeconds(0.2);
    if (Settings) Settings->TilePlacementHaptic().Play();
    Paint(point, point);
}

void TileLayingTool::Paint(glm::vec2 from, glm::vec2 to) {
    BrushLD* brush = Brush.Get();
    if (brush == nullptr || paintTexture == nullptr || currentPaintTexture.Get() == nullptr) return;
    brush->Paint(from, to);
    if (const Engine::Material* stamp = brush->GetStampMaterial()) {
        const auto box = Engine::StampKernel::ChangedRegion(Engine::StampKernel::FromMaterial(*stamp), paintTexture->GetWidth(),
                                                            paintTexture->GetHeight());
        // Several stamps may land before the next rebuild, so the boxes are joined instead of the
        // newest replacing the older ones.
        dirtyRegion = dirtyRegion.United(box);
    }
}

void TileLayingTool::MarkAllDirty() {
    if (canvasPaintTexture) dirtyRegion = Engine::TexelRect::Whole(canvasPaintTexture->GetWidth(), canvasPaintTexture->GetHeight());
}

void TileLayingTool::RebuildCanvas() {
    if (dirtyRegion.IsEmpty() || !canvasPaintTexture || !paintTexture) return;
    const Engine::TexelRect box = dirtyRegion;
    dirtyRegion = {};
    // The pool goes first and the tiles over it, both limited to the box, so the cost follows the
    // changed area and not the texture size.
    if (const Engine::Texture* pool = poolTexture.Get()) Engine::Graphics::Blit(*pool, *canvasPaintTexture, box);
    Engine::LayerKernel::DrawRegion(*paintTexture, *canvasPaintTexture, box);
}

void TileLayingTool::OnStopInteraction() { wallsTexture = currentPaintTexture; }

void TileLayingTool::Reset() {
    StopAllRoutines();  // a tile still falling must not land after the reset
    paintedTilesCoordinates.clear();
    if (paintTexture && clearMaterial) Engine::Graphics::Blit(poolTexture.Get(), *paintTexture, *clearMaterial);
    // Without this the canvas would keep showing the erased tiles, as RebuildCanvas redraws dirty
    // regions only.
    MarkAllDirty();
    DestroyFallingTiles();
    if (Engine::SceneObject* o = wallPaintingParticles.Get()) Engine::Destroy(o);
    toolParticles = nullptr;
    wallPaintingParticles = nullptr;
}

Engine::ParticleSystem* TileLayingTool::GetToolParticles() const {
    Engine::SceneObject* o = toolParticles.Get();
    return o != nullptr ? o->GetComponent<Engine::ParticleSystem>() : nullptr;
}

Engine::Material* TileLayingTool::GetToolParticlesMaterial() const {
    Engine::SceneObject* o = toolParticles.Get();
    auto* r = o != nullptr ? o->GetComponentInChildren<Engine::ParticleSystemRenderer>(true) : nullptr;
    return r != nullptr ? r->GetSharedMaterial() : nullptr;
}

void TileLayingTool::DestroyFallingTiles() {
    for (const Engine::Ref<Engine::SceneObject>& tile : fallingTiles)
        if (Engine::SceneObject* o = tile.Get()) Engine::Destroy(o);
    fallingTiles.clear();
}

void TileLayingTool::AddToolParticles(const glm::vec3& position) {
    const Engine::Template* effect = Settings ? Settings->TilePlacementParticles() : nullptr;
    if (effect == nullptr) return;
    // Tiles that landed have destroyed themselves; dropping their dead references here keeps the
    // list from growing with the number of cells laid.
    std::erase_if(fallingTiles, [](const Engine::Ref<Engine::SceneObject>& tile) { return !tile; });
    Engine::SceneObject* o = effect->Instantiate(nullptr, false);
    if (o == nullptr) return;
    toolParticles = o;
    fallingTiles.emplace_back(o);
    o->GetTransform()->SetPosition(position);
    const Engine::Renderer* floor = targetRenderer.Get();
    const glm::vec3 angles = floor != nullptr ? Engine::Rotation::ToEuler(floor->GetTransform()->GetRotation()) : glm::vec3(0.0f);
    o->GetTransform()->SetRotation(Engine::Rotation::Euler(angles));
    const float r = Settings->Radius();
    for (Engine::ParticleSystem* ps : o->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // Each instance shows the chosen tile on a material of its own.
        if (auto* renderer = ps->GetComponent<Engine::ParticleSystemRenderer>()) {
            if (Engine::Material* m = renderer->GetMaterial()) m->SetMainTexture(particlesTexture.Get());
        }
        ps->main.startRotation3D = true;
        // The particle system takes radians, so the floor's angles in degrees are multiplied by pi
        // / 180; the added half turn makes a y angle of 0 into 3.1416.
        ps->main.startRotationX = Engine::ParticleSystem::Range(angles.x * 0.017453292f);
        ps->main.startRotationY = Engine::ParticleSystem::Range((angles.y + 180.0f) * 0.017453292f);
        ps->main.startRotation = Engine::ParticleSystem::Range(angles.z * 0.017453292f);
        // Follows the cell size: at radius 0.125 the factor is 40 * 0.125 = 5 times the floor's
        // own scale.
        ps->GetTransform()->SetLocalScale(40.0f * r * particlesScale);
    }
    if (auto* ps = o->GetComponent<Engine::ParticleSystem>()) {
        // Each laid cell instantiates a tile of its own: once landed it removes itself, so the
        // instances alive are the tiles in the air, not every tile a level laid.
        ps->main.stopAction = Engine::ParticleSystem::StopAction::Destroy;
        ps->Play();
    }
}

void TileLayingTool::PaintFullPool() {
    if (!Usable() || !fullPaintTexture || !paintFullMaterial || !layerMaterial) return;
    // The breathing tween would go on writing the detail mix that SetFullPaintedTexture sets to 0.
    StopTileOutlineAnimation();
    Engine::Texture* tile = currentPaintTexture.Get();
    fullPaintTexture->Fill(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // One material serves the pattern, the floor and both wall passes, so the values an earlier
    // pass left are overwritten here. The first wall pass below relies on the radius set for the
    // floor.
    paintFullMaterial->SetFloat("_Rotation", 180.0f);
    paintFullMaterial->SetFloat("_Radius", Settings->Radius());
    if (tile != nullptr) Engine::Graphics::Blit(tile, *fullPaintTexture, *paintFullMaterial);
    // Drawn after the pattern so that the tiles the player laid, perhaps in several designs, lie
    // over it.
    Engine::Graphics::Blit(paintTexture.get(), *fullPaintTexture, *layerMaterial);
    if (PaintController* pc = paintController.Get()) pc->SetFullPaintedTexture(fullPaintTexture.get());
    wallsPaintTexture->Fill(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    paintFullMaterial->SetFloat("_Rotation", -90.0f);
    if (tile != nullptr) Engine::Graphics::Blit(tile, *wallsPaintTexture, *paintFullMaterial);
    paintFullMaterial->SetFloat("_Rotation", 90.0f);
    paintFullMaterial->SetFloat("_Radius", 0.5f);
    Engine::Graphics::Blit(paintTexture.get(), *wallsPaintTexture, *paintFullMaterial);
    if (PaintController* pc = paintController.Get()) pc->SetSidesTexture(wallsPaintTexture.get());
    SetupWallParticles();
}

// Puts the design recorded at the end of the last stroke on the walls as it is, without the
// composing of PaintFullPool; before a stroke has ended the walls stay unchanged.
void TileLayingTool::PaintPoolWalls() {
    Engine::Texture* recorded = wallsTexture.Get();
    if (recorded == nullptr) return;
    if (PaintController* pc = paintController.Get()) pc->SetSidesTexture(recorded);
    SetupWallParticles();
}

void TileLayingTool::SetupWallParticles() {
    const Engine::Template* effect = Settings ? Settings->WallPaintingParticles() : nullptr;
    PaintController* pc = paintController.Get();
    Engine::Renderer* walls = pc != nullptr ? pc->PoolSidesRenderer.Get() : nullptr;
    if (effect == nullptr || walls == nullptr) return;
    // Painting the walls again replaces their sparkles.
    if (Engine::SceneObject* old = wallPaintingParticles.Get()) Engine::Destroy(old);
    Engine::SceneObject* o = effect->Instantiate(nullptr, false);
    if (o == nullptr) return;
    wallPaintingParticles = o;
    o->GetTransform()->SetPosition(walls->GetTransform()->GetPosition());
    auto* mesh = dynamic_cast<Engine::MeshRenderer*>(walls);
    for (Engine::ParticleSystem* ps : o->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        // A wall renderer of another type gives a null mesh, and the effect then keeps its own
        // emission shape.
        if (mesh != nullptr) {
            ps->shape.type = Engine::ParticleSystem::ShapeType::MeshRenderer;
            ps->shape.meshRenderer = mesh;
        }
    }
    if (auto* ps = o->GetComponent<Engine::ParticleSystem>()) ps->Play();
}
