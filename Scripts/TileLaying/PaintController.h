#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Texture;
}

// The pool's tile surfaces: the floor and wall materials (own copies of the renderers) and the
// breathing of the floor's cell outline. The floor shows its albedo map multiplied by the
// detail map at the detail mix.
class PaintController : public Engine::Component {
public:
    static constexpr const char* kAlbedo = "_MainTex";
    static constexpr const char* kDetail = "_DetailTex";
    static constexpr const char* kDetailMix = "_DetailMix";

    Engine::Ref<Engine::Renderer> PoolBottomRenderer;
    Engine::Ref<Engine::Renderer> PoolSidesRenderer;

    Engine::Texture* GetBottomTexture();
    // The floor shows the texture (albedo and detail, mix 1).
    void SetBottomTexture(Engine::Texture* texture);
    void SetSidesTexture(Engine::Texture* texture);
    // The cell outline as the floor's detail, `cells` times across, unmixed until it breathes.
    void SetTilesOutline(Engine::Texture* texture, float cells);
    // The finished floor: the texture once across, nothing multiplied over it.
    void SetFullPaintedTexture(Engine::Texture* texture);
    glm::vec3 GetPlaneScale() const;
    void StartTileOutlineBreathingEffect(float startValue, float endValue, float duration);
    void StopTileOutlineBreathingEffect();
    void SetTileOutlineDetailMix(float value);
    float GetTileOutlineDetailMix();

protected:
    // The floor takes a mesh collider of its own mesh, so the tool's ray reads its texture
    // coordinates (content has no collider components).
    void OnCreate() override;
    void OnDestroy() override { StopTileOutlineBreathingEffect(); }

private:
    Engine::Material* Floor();
    Engine::Material* Walls();

    Engine::Tween tileOutlineBreathingEffect;
};
