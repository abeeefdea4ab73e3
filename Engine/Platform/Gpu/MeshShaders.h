#pragma once

namespace Engine::Platform {

// GLSL sources of the scene's programs. They keep to what GLES 3.0 also has (no geometry
// stages, no texture arrays beyond the core set), so a mobile port only swaps the version line.
// Colours arrive in sRGB, are lit in linear space and leave in sRGB again.
class MeshShaders {
public:
    // The mesh program: uMode 0 unlit, 1 lit, 2 toon, 3 water.
    static const char* MeshVertex();
    static const char* MeshFragment();
    // Depth only, into the sun's shadow map.
    static const char* ShadowVertex();
    static const char* ShadowFragment();
    // A full-screen triangle behind everything: the horizon-to-zenith gradient.
    static const char* SkyVertex();
    static const char* SkyFragment();
};

}  // namespace Engine::Platform
