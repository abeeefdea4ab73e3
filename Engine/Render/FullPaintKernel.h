#pragma once

namespace Engine {

struct PassContext;

// Covers the target with the source (else "_MainTex") repeated as square tiles of side
// 2 x "_Radius" texture units, the pattern turned by "_Rotation" degrees about the centre:
// the pass of "Engine/FullPaint". The tiles are laid over what the target holds (source over),
// so an opaque tile fills the target and a partly transparent layer adds to it.
class FullPaintKernel {
public:
    static void Draw(const PassContext& context);
};

}  // namespace Engine
