#pragma once

namespace Engine {

// The shaders the engine ships:
// - "Engine/Clear": fills the target with "_Color".
// - "Engine/Copy": the source (else "_MainTex") resampled into the target.
// - "Engine/Stamp": the example brush stamp (StampKernel), pass "Stamp".
// - the grid fluid solver's passes and "Engine/Fill" (FluidShaders).
// - "Engine/Layer": the source composited over the target (LayerKernel), pass "Layer".
// - "Engine/FullPaint": the target covered with the source as turned square tiles
//   (FullPaintKernel: "_Rotation" degrees, "_Radius"), pass "FullPaint".
// Scene shaders have no CPU passes; the presenter shades with them by name: "Unlit" in the name
// draws the colour and texture as they are, "Toon" in two light bands with a rim, "Water" as
// rippled water ("_NormalMap", "_ShallowColor", "_DeepColor", "_FloorHeight", "_WaveScale"),
// anything else lit.
// The transparent ones draw after every opaque object, blended by alpha.
class BuiltinShaders {
public:
    static constexpr const char* kStandard = "Standard";
    static constexpr const char* kStandardTransparent = "Standard/Transparent";
    static constexpr const char* kUnlit = "Unlit";
    static constexpr const char* kUnlitTransparent = "Unlit/Transparent";
    static constexpr const char* kToon = "Toon";
    static constexpr const char* kWater = "Water";
    static constexpr const char* kClear = "Engine/Clear";
    static constexpr const char* kCopy = "Engine/Copy";
    static constexpr const char* kStamp = "Engine/Stamp";
    static constexpr const char* kLayer = "Engine/Layer";
    static constexpr const char* kFullPaint = "Engine/FullPaint";

    // Called once by the shader library before its first lookup.
    static void RegisterAll();
};

}  // namespace Engine
