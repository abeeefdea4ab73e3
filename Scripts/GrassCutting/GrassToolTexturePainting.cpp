/*
 * Keeps two records of the mowing: the mask texture that the brush paints on and a grid of flags
 * that measures progress. Reset builds both from the settings, and until it has run Paint changes
 * neither. Paint draws with the brush and marks the single cell under the coordinate, while
 * Complete acts on the brush alone and leaves the grid as it was. cutCells mirrors the number of
 * set flags, so the two must change together.
 */
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"

#include <cmath>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(GrassToolTexturePainting) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<GrassToolTextureSettings>>().Field("Brush", &GrassToolTexturePainting::Brush);
}

void GrassToolTexturePainting::OnDestroy() {
    // The brush was given a bare pointer to the mask, which is freed with this component.
    if (BrushLD* brush = Brush.Get()) brush->SetCanvas(nullptr);
}

void GrassToolTexturePainting::Reset() {
    const GrassToolTextureSettings* settings = Settings();
    // Settings made in code skip the content check: the same stand-ins apply.
    const int size = GrassToolTextureSettings::IsUsableSize(settings->textureSize) ? settings->textureSize
                                                                                  : GrassToolTextureSettings::kFallbackTextureSize;
    const float radius = GrassToolTextureSettings::IsUsableRadius(settings->brushRadius) ? settings->brushRadius
                                                                                        : GrassToolTextureSettings::kFallbackBrushRadius;
    paintTexture = std::make_unique<Engine::RenderTexture>(size, size, Engine::TextureFormat::RGBA8, "GrassCutMask");
    paintTexture->SetFilterMode(Engine::FilterMode::Bilinear);
    paintTexture->SetWrapMode(Engine::WrapMode::Clamp);
    paintTexture->Fill(Engine::Color::White());
    // Made once and kept across resets, unlike the mask, whose size follows the settings.
    if (!whiteTexture) {
        whiteTexture = std::make_unique<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA8, "GrassCutPaint");
        whiteTexture->Fill(Engine::Color::White());
    }
    if (BrushLD* brush = Brush.Get()) {
        // On a repeated reset the former mask has just been freed, so the brush needs the new
        // pointer before it paints again.
        brush->SetCanvas(paintTexture.get());
        brush->SetBrush(settings->brushTexture.get());
        brush->SetPaintRadius(radius);
        brush->SetPaintStepOpacity(1.0f);
        brush->SetPaint(whiteTexture.get(), Engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    } else {
        Engine::Log::Error("GrassToolTexturePainting has no Brush; the mask stays uncut.", this);
    }
    // Rounded up so that a cell is no wider than the radius: 0.3 gives 4 segments and 16 cells.
    paintMapSegments = static_cast<int>(std::ceil(1.0f / radius));
    paintMap.assign(static_cast<std::size_t>(paintMapSegments) * static_cast<std::size_t>(paintMapSegments), false);
    cutCells = 0;
}

int GrassToolTexturePainting::CellOf(const glm::vec2& t) const {
    if (paintMap.empty()) return -1;
    const float fx = std::floor(t.x * static_cast<float>(paintMapSegments));
    const float fy = std::floor(t.y * static_cast<float>(paintMapSegments));
    const auto s = static_cast<float>(paintMapSegments);
    // Tested as floats, since converting NaN or a huge value to int is undefined. A coordinate of
    // exactly 1 falls outside as well.
    if (!(fx >= 0.0f && fx < s && fy >= 0.0f && fy < s)) return -1;
    // With 10 segments, (0.25, 0.5) lies in column 2 of row 5, which is index 52.
    return static_cast<int>(fy) * paintMapSegments + static_cast<int>(fx);
}

void GrassToolTexturePainting::Paint(const glm::vec2& textureCoord) {
    if (BrushLD* brush = Brush.Get(); brush != nullptr && paintTexture) brush->Paint(textureCoord, textureCoord);
    const int cell = CellOf(textureCoord);
    if (cell < 0 || paintMap[static_cast<std::size_t>(cell)]) return;
    OnCompletePatch.Invoke();
    // A listener may have reset the tool, which makes a new grid.
    if (cell < static_cast<int>(paintMap.size()) && !paintMap[static_cast<std::size_t>(cell)]) {
        // Reached only if the flag is still clear after the event, so a cell that a listener
        // painted meanwhile is not counted twice.
        paintMap[static_cast<std::size_t>(cell)] = true;
        ++cutCells;
    }
}

bool GrassToolTexturePainting::IsPainted(const glm::vec2& textureCoord) const {
    const int cell = CellOf(textureCoord);
    return cell < 0 || paintMap[static_cast<std::size_t>(cell)];
}

float GrassToolTexturePainting::GetCompletionPercentage() const {
    if (paintMap.empty()) return 0.0f;
    // On a 4 by 4 grid, 4 cut cells give 25.
    return static_cast<float>(cutCells) * 100.0f / static_cast<float>(paintMap.size());
}

void GrassToolTexturePainting::Complete() {
    if (BrushLD* brush = Brush.Get(); brush != nullptr && paintTexture) brush->PaintFull();
}
