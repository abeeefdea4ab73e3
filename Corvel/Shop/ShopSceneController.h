/*
 * Keeps the shop scene's models in step with the inventory. At start it draws what is already
 * owned at once; after that each unlock event builds a tween sequence that reveals the new item.
 * The sequence runs over many frames, so its callbacks hold Refs and resolve them on each run
 * instead of keeping raw pointers. The settings component maps an item to its camera pose, its
 * model and the models it replaces, and items without an entry get no reveal. OnDestroy
 * unsubscribes and stops a reveal that is still active.
 */
#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/Inventory/InventoryItemSortOption.h"
#include "Corvel/Shop/ShopItemSceneSettings.h"
#include "Corvel/Shop/ShopSceneControllerSettings.h"
#include "Corvel/Zoomable/ZoomData.h"
#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Kerno/UI/UIScreen.h"

namespace Ombrix::Corvel::Shop {

// Shows the owned items as models in the shop scene, and plays the reveal of each item bought
// later: zoom onto it, shrink what it replaces, grow and shake it, hold, zoom back. The shop
// screen is hidden while the reveal plays. TInventory is the game's inventory class.
template <class TInventory>
class ShopSceneController : public Engine::Component {
public:
    Engine::Ref<Engine::ParticleSystem> ItemBoughtParticleSystem;
    Engine::Ref<Kerno::UI::UIScreen> ShopUI;
    Engine::Ref<Shop::ShopItemSceneSettings> ShopItemSceneSettings;

    static const ShopSceneControllerSettings& Settings() {
        // Stands in when no global settings asset exists. Being static, it outlives the call, so
        // the returned reference stays valid.
        static const ShopSceneControllerSettings defaults;
        const ShopSceneControllerSettings* global = ShopSceneControllerSettings::GlobalInstance();
        return global ? *global : defaults;
    }

    ShopItemSceneSetting* GetSceneSettingsForItemId(const std::string& itemId) const {
        Shop::ShopItemSceneSettings* settings = ShopItemSceneSettings.Get();
        if (settings == nullptr) return nullptr;
        for (ShopItem* key : settings->Keys()) {
            // The event carries only an id, so the item is found by comparing ids; the first match
            // is used.
            if (key->UniqueId == itemId) return (*settings)[key];
        }
        return nullptr;
    }

    void DrawCurrentInventory() {
        Shop::ShopItemSceneSettings* settings = ShopItemSceneSettings.Get();
        TInventory* inventory = TInventory::Instance();
        if (settings == nullptr) return;
        const std::vector<ShopItem*> keys = settings->Keys();
        // Everything is hidden first, so the result depends on the inventory alone and not on how
        // the scene was left. The lookup cannot give null here, as the keys come from the same
        // list.
        for (ShopItem* key : keys) SetActive((*settings)[key]->ShopItemModel, false);
        if (inventory == nullptr) return;
        const auto owned = inventory->FilterUnlocked(keys, Inventory::InventoryItemSortOption::NewestFirst);
        // The list is newest first and is walked backwards, so items are applied in the order they
        // were obtained. If A came first and B hides A, A is shown, then B is shown and A hidden.
        // In the other order A would be switched on again after B had hidden it.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            ShopItemSceneSetting* setting = (*settings)[*it];
            SetActive(setting->ShopItemModel, true);
            for (const auto& hidden : setting->ModelsToHide) SetActive(hidden, false);
        }
    }

    void OnItemUnlocked(const std::string& itemId) {
        Engine::Camera* camera = mainCamera.Get();
        if (camera != nullptr) {
            const Engine::Transform* t = camera->GetTransform();
            // The pose is taken before any tween is built, as it is where the camera returns to.
            // It is stored even when the item turns out to have no scene setting.
            zoomBeforeBuy = Zoomable::ZoomData(t->GetPosition(), Engine::Rotation::ToEuler(t->GetRotation()), camera->fieldOfView);
        }
        ShopItemSceneSetting* setting = GetSceneSettingsForItemId(itemId);
        if (setting == nullptr) return;
        const ShopSceneControllerSettings& s = Settings();
        Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
        if (camera != nullptr) {
            sequence.Append(CameraTween(*camera, setting->ZoomData, s.ItemZoomDuration()));
        }
        Engine::Ref<Engine::ParticleSystem> particles = ItemBoughtParticleSystem;
        // Placed after the zoom, so the effects start when the camera has arrived. The settings
        // are captured by reference and must stay alive until this runs.
        sequence.AppendCallback([particles, &s] {
            if (Engine::ParticleSystem* system = particles.Get()) system->Play();
            s.ItemBoughtHaptics().Play();
            s.ItemBoughtSFX().Play();
        });
        // The first shrink is appended and the others join it, so all replaced models shrink at
        // once: three models take 0.2 s by default, not 0.6 s. Missing objects are skipped before
        // the flag changes, so the first live one is the one appended.
        bool first = true;
        for (const auto& hidden : setting->ModelsToHide) {
            Engine::SceneObject* object = hidden.Get();
            if (object == nullptr) continue;
            Engine::Transform& transform = *object->GetTransform();
            // Remembered so that the model can get its own size back once it is hidden.
            const glm::vec3 scale = transform.GetLocalScale();
            Engine::Tween shrink = Engine::TransformTweens::Scale(transform, scale * 0.5f, s.ItemDisappearDuration());
            const Engine::Ref<Engine::SceneObject> ref(object);
            // A model of scale 2 shrinks to 1, is hidden and is then set back to 2. Without the
            // last step it would be half as large the next time it is shown.
            shrink.OnComplete([ref, scale] {
                if (Engine::SceneObject* o = ref.Get()) {
                    o->SetActive(false);
                    o->GetTransform()->SetLocalScale(scale);
                }
            });
            if (first) {
                sequence.Append(shrink);
            } else {
                sequence.Join(shrink);
            }
            first = false;
        }
        Engine::SceneObject* model = setting->ShopItemModel.Get();
        const Engine::Ref<Engine::SceneObject> modelRef(model);
        // Read while the sequence is being built, before its OnStart callback sets the scale to
        // zero; read later, the full size would be lost.
        const glm::vec3 fullScale = model ? model->GetTransform()->GetLocalScale() : glm::vec3(1.0f);
        if (model != nullptr) {
            Engine::Transform& transform = *model->GetTransform();
            sequence.AppendCallback([modelRef, fullScale] {
                // The model has been active but at zero size since the start; here it jumps to
                // half size, just before it grows to full size.
                if (Engine::SceneObject* o = modelRef.Get()) o->GetTransform()->SetLocalScale(fullScale * 0.5f);
            });
            sequence.Append(Engine::TransformTweens::Scale(transform, fullScale, s.ItemAppearDuration()));
            sequence.Append(Engine::TransformTweens::ShakeScale(transform, s.ItemWobbleDuration(), s.ItemWobbleStrength(),
                                                                s.ItemWobbleVibrato(), s.ItemWobbleRandomness(), true));
        }
        // Holds the view on the finished item. With the default timings and at least one replaced
        // model, the pause ends 2.2 s in: 0.5 zoom, 0.2 shrink, 0.3 grow, 0.2 wobble and 1.0
        // pause.
        sequence.AppendInterval(s.ItemZoomPauseDuration());
        if (camera != nullptr) sequence.Append(CameraTween(*camera, zoomBeforeBuy, s.ItemAppearDuration()));

        const Engine::Ref<Kerno::UI::UIScreen> screen = ShopUI;
        const Engine::Ref<Engine::Camera> cameraRef(camera);
        sequence.OnStart([modelRef, screen, cameraRef] {
            if (Engine::SceneObject* o = modelRef.Get()) {
                // Scaled to zero before it is activated, so the new model does not flash up at
                // full size during the zoom.
                o->GetTransform()->SetLocalScale(glm::vec3(0.0f));
                o->SetActive(true);
            }
            HoldBlender(cameraRef.Get(), true);
            if (Kerno::UI::UIScreen* ui = screen.Get()) ui->SetActive(false);
        });
        sequence.OnComplete([screen] {
            if (Kerno::UI::UIScreen* ui = screen.Get()) ui->SetActive(true);
        });
        // The blender is released on kill, not on completion, so that OnDestroy, which kills an
        // active reveal, gives the camera back as well.
        sequence.OnKill([cameraRef] { HoldBlender(cameraRef.Get(), false); });
        sequence.SetTarget(Engine::Ref<Engine::Object>(this));
        reveal_ = sequence;
    }

    // The reveal now playing or last played (empty before the first).
    const Engine::Sequence& GetReveal() const { return reveal_; }
    const Zoomable::ZoomData& GetZoomBeforeBuy() const { return zoomBeforeBuy; }

    static void DescribeType(Engine::TypeBuilder<ShopSceneController>& type) {
        type.template Base<Engine::Component>()
            .Abstract()
            .Field("ItemBoughtParticleSystem", &ShopSceneController::ItemBoughtParticleSystem)
            .Field("ShopUI", &ShopSceneController::ShopUI)
            .Field("ShopItemSceneSettings", &ShopSceneController::ShopItemSceneSettings);
    }

protected:
    void OnCreate() override {
        if (Engine::Camera* camera = Engine::Camera::GetMain()) mainCamera = Engine::Ref<Engine::Camera>(camera);
    }

    void OnStart() override {
        // The main camera may not have existed yet in OnCreate, so it is looked for once more.
        // Without one the reveal still plays, only without camera moves.
        if (mainCamera.Get() == nullptr) OnCreate();
        if (TInventory* inventory = TInventory::Instance()) {
            inventory->OnItemUnlocked.AddListener([this](const std::string& id) { OnItemUnlocked(id); }, this);
        }
        // Items already owned are shown directly, without a reveal.
        DrawCurrentInventory();
    }

    void OnDestroy() override {
        if (TInventory* inventory = TInventory::Instance()) inventory->OnItemUnlocked.RemoveListeners(this);
        if (reveal_.IsActive()) reveal_.Kill();
    }

private:
    static void SetActive(const Engine::Ref<Engine::SceneObject>& ref, bool active) {
        // References that are unset or whose object is gone are ignored, so content may leave
        // models out.
        if (Engine::SceneObject* o = ref.Get()) o->SetActive(active);
    }
    // The camera blender must not pull the camera back while the reveal moves it.
    static void HoldBlender(Engine::Camera* camera, bool held) {
        if (camera == nullptr) return;
        // A camera without a blender needs no hold.
        if (auto* blender = camera->GetComponent<Engine::CameraBlender>()) blender->SetHeld(held);
    }
    static Engine::Sequence CameraTween(Engine::Camera& camera, const Zoomable::ZoomData& pose, float duration) {
        Engine::Transform& t = *camera.GetTransform();
        Engine::Sequence s = Engine::TweenManager::Get().CreateSequence();
        // The rotation and the field of view join the move, so the whole pose change takes one
        // duration and not three.
        s.Append(Engine::TransformTweens::Move(t, pose.Position, duration));
        s.Join(Engine::TransformTweens::Rotate(t, pose.Rotation, duration));
        // A field of view of zero or less in the pose leaves the camera's own unchanged.
        if (pose.FieldOfView > 0.0f) s.Join(Engine::PropertyTweens::FieldOfView(camera, pose.FieldOfView, duration));
        return s;
    }

    Engine::Ref<Engine::Camera> mainCamera;
    // Camera pose at the latest unlock, used as the end point of the reveal.
    Zoomable::ZoomData zoomBeforeBuy;
    Engine::Sequence reveal_;
};

}  // namespace Ombrix::Corvel::Shop
