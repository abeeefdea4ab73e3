#include "Scripts/BrushLD.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Render/Graphics.h"

ENGINE_CONTENT_TYPE(BrushLD) { type.Base<Ombrix::Corvel::ScratchAndPaint::Brush>(); }

void BrushLD::StampOnto(Engine::RenderTexture& target) { Engine::Graphics::Blit(nullptr, target, *paintMaterial, 0); }
