#pragma once

namespace Engine {

// The shaders the engine ships:
// - "Engine/Clear": fills the target with "_Color".
// - "Engine/Copy": the source (else "_MainTex") resampled into the target.
// - "Engine/Stamp": the example brush stamp (StampKernel), pass "Stamp".
class BuiltinShaders {
public:
    static constexpr const char* kClear = "Engine/Clear";
    static constexpr const char* kCopy = "Engine/Copy";
    static constexpr const char* kStamp = "Engine/Stamp";

    // Called once by the shader library before its first lookup.
    static void RegisterAll();
};

}  // namespace Engine
