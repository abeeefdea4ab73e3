/*
 * Changes what the pool's floor and walls show by writing textures, tiling and the detail mix into
 * their renderers' materials. SetBottomTexture, SetTilesOutline and SetFullPaintedTexture write
 * the same floor properties, so the last call decides the look. The breathing tween moves the
 * floor's detail mix back and forth until it is stopped, and overwrites a mix set by those calls
 * in the meantime. With a renderer or material missing, the setters do nothing.
 */
#include "Scripts/TileLaying/PaintController.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Tween/LoopType.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(PaintController) {
    type.Base<Engine::Component>()
        .Field("PoolBottomRenderer", &PaintController::PoolBottomRenderer)
        .Field("PoolSidesRenderer", &PaintController::PoolSidesRenderer);
}

void PaintController::OnCreate() {
    Engine::Renderer* floor = PoolBottomRenderer.Get();
    if (floor == nullptr) return;
    Engine::SceneObject* o = floor->GetSceneObject();
    if (o->GetComponent<Engine::MeshCollider>() == nullptr) o->AddComponent<Engine::MeshCollider>();
}

Engine::Material* PaintController::Floor() {
    Engine::Renderer* r = PoolBottomRenderer.Get();
    return r != nullptr ? r->GetMaterial() : nullptr;
}

Engine::Material* PaintController::Walls() {
    Engine::Renderer* r = PoolSidesRenderer.Get();
    return r != nullptr ? r->GetMaterial() : nullptr;
}

Engine::Texture* PaintController::GetBottomTexture() {
    Engine::Material* m = Floor();
    return m != nullptr ? m->GetTexture(kAlbedo) : nullptr;
}

void PaintController::SetBottomTexture(Engine::Texture* texture) {
    Engine::Material* m = Floor();
    if (m == nullptr) return;
    m->SetTexture(kAlbedo, texture);
    m->SetTexture(kDetail, texture);
    m->SetFloat(kDetailMix, 1.0f);
}

void PaintController::SetSidesTexture(Engine::Texture* texture) {
    Engine::Material* m = Walls();
    if (m == nullptr) return;
    m->SetTexture(kDetail, texture);
    m->SetFloat(kDetailMix, 1.0f);
    // With scale 0.3 and offset 0.4, a second coordinate from 0 to 1 reads the texture from 0.4 to
    // 0.7, while the first runs through it 3.5 times.
    m->SetTextureScale(kDetail, {3.5f, 0.3f});
    m->SetTextureOffset(kDetail, {0.0f, 0.4f});
}

void PaintController::SetTilesOutline(Engine::Texture* texture, float cells) {
    Engine::Material* m = Floor();
    if (m == nullptr) return;
    m->SetTexture(kDetail, texture);
    m->SetTextureScale(kDetail, {cells, cells});
    m->SetTextureOffset(kDetail, {cells, cells});
    m->SetFloat(kDetailMix, 0.0f);
}

void PaintController::SetFullPaintedTexture(Engine::Texture* texture) {
    Engine::Material* m = Floor();
    if (m == nullptr) return;
    m->SetTexture(kAlbedo, texture);
    m->SetTextureScale(kAlbedo, {1.0f, 1.0f});
    m->SetTextureOffset(kAlbedo, {0.0f, 0.0f});
    m->SetTexture(kDetail, static_cast<Engine::Texture*>(nullptr));
    m->SetFloat(kDetailMix, 0.0f);
}

glm::vec3 PaintController::GetPlaneScale() const { return GetTransform()->GetLocalScale(); }

void PaintController::StartTileOutlineBreathingEffect(float startValue, float endValue, float duration) {
    // One tween at a time: without this, a second start would leave the first running with no
    // handle to kill it, both writing the mix.
    StopTileOutlineBreathingEffect();
    // The tween starts from the value its getter reads, so the start value is written to the
    // material first.
    SetTileOutlineDetailMix(startValue);
    const Engine::Ref<PaintController> self(this);
    tileOutlineBreathingEffect = Engine::TweenManager::Get().To<float>(
        Engine::Ref<Engine::Object>(this),
        [self] {
            // The callbacks look the component up through the Ref at each step, so a tween that
            // outlives it reads 0 and writes nothing.
            PaintController* p = self.Get();
            return p != nullptr ? p->GetTileOutlineDetailMix() : 0.0f;
        },
        [self](float v) {
            if (PaintController* p = self.Get()) p->SetTileOutlineDetailMix(v);
        },
        endValue, duration);
    // -1 loops means no last one, so the swing goes on until StopTileOutlineBreathingEffect kills
    // it.
    tileOutlineBreathingEffect.SetLoops(-1, Engine::LoopType::Yoyo);
}

void PaintController::StopTileOutlineBreathingEffect() {
    if (tileOutlineBreathingEffect.IsActive()) tileOutlineBreathingEffect.Kill();
}

void PaintController::SetTileOutlineDetailMix(float value) {
    if (Engine::Material* m = Floor()) m->SetFloat(kDetailMix, value);
}

float PaintController::GetTileOutlineDetailMix() {
    Engine::Material* m = Floor();
    return m != nullptr && m->HasProperty(kDetailMix) ? m->GetFloat(kDetailMix) : 0.0f;
}
