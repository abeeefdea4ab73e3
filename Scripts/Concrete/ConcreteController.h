#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"

// On the pool model: the floor and wall renderers the concrete shows on. Both use the toon
// material; its detail map lies over the albedo by the detail's alpha x "_DetailAlbedoMix", and
// its detail normal map bends the light by "_DetailNormalMapScale".
class ConcreteController : public Engine::Component {
public:
    static constexpr const char* kAlbedoMap = "_MainTex";
    static constexpr const char* kDetailMap = "_DetailAlbedoMap";
    static constexpr const char* kDetailMix = "_DetailAlbedoMix";
    static constexpr const char* kDetailNormalMap = "_DetailNormalMap";
    static constexpr const char* kDetailNormalMapIntensity = "_DetailNormalMapScale";

    Engine::Ref<Engine::Renderer> PoolBottomRenderer;
    Engine::Ref<Engine::Renderer> PoolSidesRenderer;

    void SetBottomLayer(int layer);
    void SetBottomTextures(Engine::Texture* color, Engine::Texture* normals);
    void SetSideTexture(Engine::Texture* color);
    void SetBottomTextureFinal(Engine::Texture* color);
    void SetSideTextureFinal(Engine::Texture* color);

protected:
    // The floor gets a mesh collider, so poured particles and their rays hit it.
    void OnCreate() override;
};
