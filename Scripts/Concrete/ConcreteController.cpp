/*
 * Switches the pool's floor and walls between two looks: concrete as a detail layer over the
 * albedo while it is being poured, and concrete as the albedo itself once finished. The final
 * setters also clear the detail layer that the earlier setters put on. Each texture setter gets
 * its material through MaterialOf and does nothing when there is none.
 */
#include "Scripts/Concrete/ConcreteController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/MeshCollider.h"

ENGINE_CONTENT_TYPE(ConcreteController) {
    type.Base<Engine::Component>()
        .Field("PoolBottomRenderer", &ConcreteController::PoolBottomRenderer)
        .Field("PoolSidesRenderer", &ConcreteController::PoolSidesRenderer);
}

namespace {

// The field name serves only the error message. The result can be null, so callers test it before
// use.
Engine::Material* MaterialOf(const Engine::Ref<Engine::Renderer>& renderer, const ConcreteController* owner, const char* field) {
    Engine::Renderer* r = renderer.Get();
    if (r == nullptr) {
        Engine::Log::Error(std::string("ConcreteController has no ") + field + ".", owner);
        return nullptr;
    }
    return r->GetMaterial();
}

}  // namespace

void ConcreteController::OnCreate() {
    Engine::Renderer* floor = PoolBottomRenderer.Get();
    if (floor == nullptr) {
        Engine::Log::Error("ConcreteController has no PoolBottomRenderer; poured concrete has nothing to land on.", this);
        return;
    }
    // A collider already on the floor is kept, so there is never a second one from here.
    if (floor->GetComponent<Engine::MeshCollider>() == nullptr) floor->GetSceneObject()->AddComponent<Engine::MeshCollider>();
}

void ConcreteController::SetBottomLayer(int layer) {
    // A missing floor is passed over silently; OnCreate has already reported it.
    if (Engine::Renderer* floor = PoolBottomRenderer.Get()) floor->GetSceneObject()->SetLayer(layer);
}

void ConcreteController::SetBottomTextures(Engine::Texture* color, Engine::Texture* normals) {
    Engine::Material* m = MaterialOf(PoolBottomRenderer, this, "PoolBottomRenderer");
    if (m == nullptr) return;
    m->SetTexture(kDetailMap, color);
    // At full mix the texture's own alpha decides the cover: where it is 0 the bare albedo still
    // shows.
    m->SetFloat(kDetailMix, 1.0f);
    m->SetTexture(kDetailNormalMap, normals);
    m->SetFloat(kDetailNormalMapIntensity, 1.0f);
}

void ConcreteController::SetSideTexture(Engine::Texture* color) {
    Engine::Material* m = MaterialOf(PoolSidesRenderer, this, "PoolSidesRenderer");
    if (m == nullptr) return;
    m->SetTexture(kDetailMap, color);
    m->SetFloat(kDetailMix, 1.0f);
}

void ConcreteController::SetBottomTextureFinal(Engine::Texture* color) {
    Engine::Material* m = MaterialOf(PoolBottomRenderer, this, "PoolBottomRenderer");
    if (m == nullptr) return;
    m->SetTexture(kAlbedoMap, color);
    // The detail layer must go along with the switch, or the poured texture would still lie over
    // the finished albedo.
    m->SetTexture(kDetailMap, nullptr);
    m->SetFloat(kDetailMix, 0.0f);
    m->SetTexture(kDetailNormalMap, nullptr);
    m->SetFloat(kDetailNormalMapIntensity, 0.0f);
}

void ConcreteController::SetSideTextureFinal(Engine::Texture* color) {
    Engine::Material* m = MaterialOf(PoolSidesRenderer, this, "PoolSidesRenderer");
    if (m == nullptr) return;
    m->SetTexture(kAlbedoMap, color);
    m->SetTexture(kDetailMap, nullptr);
    m->SetFloat(kDetailMix, 0.0f);
}
