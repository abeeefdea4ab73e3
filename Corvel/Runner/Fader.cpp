/*
 * Fades an object and its children out while taking them out of collision. One pass over the
 * renderers switches each material that has the colour property to alpha blending and starts a
 * tween on its alpha; a second pass disables the colliders without waiting for those tweens.
 */
#include "Corvel/Runner/Fader.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Corvel::Runner {

void Fader::Fade(Engine::SceneObject& sceneObject) {
    constexpr int kTransparentQueue = 3000;
    constexpr float kSrcAlpha = 5.0f, kOneMinusSrcAlpha = 10.0f;
    for (Engine::Renderer* renderer : sceneObject.GetComponentsInChildren<Engine::Renderer>(true)) {
        for (Engine::Material* m : renderer->GetMaterials()) {
            if (m == nullptr || !m->HasProperty(MaterialColorName)) continue;
            m->SetRenderQueue(kTransparentQueue);
            m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
            m->SetOverrideTag("RenderType", "Transparent");
            m->SetShaderPassEnabled("ShadowCaster", false);
            // With these two factors an alpha of 0.25 shows a quarter of the material's colour
            // over three quarters of what is behind it.
            if (m->HasProperty("_SrcBlend")) m->SetFloat("_SrcBlend", kSrcAlpha);
            if (m->HasProperty("_DstBlend")) m->SetFloat("_DstBlend", kOneMinusSrcAlpha);
            if (m->HasProperty("_ZWrite")) m->SetFloat("_ZWrite", 0.0f);
            // The tween's functions outlive this call, so they hold their own copy of the name.
            const std::string property = MaterialColorName;
            Engine::TweenManager::Get().To<float>(
                Engine::Ref<Engine::Object>(m), [m, property] { return m->GetColor(property).a; },
                [m, property](float a) {
                    // The colour is read anew at each step, so a change to its red, green or blue
                    // during the fade is kept.
                    Engine::Color c = m->GetColor(property);
                    c.a = a;
                    m->SetColor(property, c);
                },
                0.0f, FadeTime);
        }
    }
    for (Engine::Collider* c : sceneObject.GetComponentsInChildren<Engine::Collider>(true)) c->SetEnabled(false);
}

}  // namespace Ombrix::Corvel::Runner

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Runner::Fader) {
    using T = Ombrix::Corvel::Runner::Fader;
    type.Base<Engine::Component>().Field("FadeTime", &T::FadeTime).Field("MaterialColorName", &T::MaterialColorName);
}
