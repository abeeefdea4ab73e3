#include "Scripts/Tally/SpriteFlyer.h"

#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Scripts/Tally/SpriteFlyerSettings.h"
#include "Scripts/UI/OMRectTransformExtensions.h"

ENGINE_CONTENT_TYPE(SpriteFlyerSettings) {
    type.Base<Ombrix::Kerno::SettingsAsset<SpriteFlyerSettings>>()
        .Field("flyAnimationDuration", &SpriteFlyerSettings::flyAnimationDuration)
        .Field("numberOfSpritesToGenerate", &SpriteFlyerSettings::numberOfSpritesToGenerate)
        .Field("radiusSizeInPixels", &SpriteFlyerSettings::radiusSizeInPixels)
        .Field("ease", &SpriteFlyerSettings::ease)
        .Field("particleWaitTime", &SpriteFlyerSettings::particleWaitTime)
        .Field("flyingHaptic", &SpriteFlyerSettings::flyingHaptic)
        .Field("claimSFX", &SpriteFlyerSettings::claimSFX)
        .Field("hitSFX", &SpriteFlyerSettings::hitSFX);
}

ENGINE_CONTENT_TYPE(SpriteFlyer) {
    type.Base<Engine::Component>()
        .Field("Destination", &SpriteFlyer::Destination)
        .Field("DestinationParticleSystem", &SpriteFlyer::DestinationParticleSystem)
        .Field("ParentCanvas", &SpriteFlyer::ParentCanvas)
        .Field("ImageTemplate", &SpriteFlyer::ImageTemplate)
        .Method("CreateAndFly", &SpriteFlyer::CreateAndFly);
}

namespace {

Engine::ObjectPool& Pool() { return Engine::Runtime::Current().GetService<Engine::ObjectPool>(); }

// The images a burst has out; an entry is cleared when its image goes back to the pool.
using OutList = std::vector<Engine::Ref<Engine::SceneObject>>;

void ReturnImage(OutList& out, std::size_t i, int& flying) {
    if (Engine::SceneObject* o = out[i].Get()) {
        Pool().Release(o);
        --flying;
    }
    out[i] = {};
}

// Ends a burst however its routine ends: what is still out goes back, the buzz stops.
struct BurstGuard {
    std::shared_ptr<OutList> out = std::make_shared<OutList>();
    int* flying = nullptr;
    ~BurstGuard() {
        for (std::size_t i = 0; i < out->size(); ++i) ReturnImage(*out, i, *flying);
        if (auto* haptics = Ombrix::Kerno::Haptics::HapticsManager::Instance()) haptics->StopContinuous();
    }
};

}  // namespace

void SpriteFlyer::OnCreate() {
    random_.SetSeed(Engine::Runtime::Current().GetOptions().seed * 2654435761ULL + 17);
    startingRectTransform = Engine::Ref<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
    if (ParentCanvas.Get() == nullptr) ParentCanvas = Engine::Ref<Engine::Canvas>(GetSceneObject()->GetComponentInParent<Engine::Canvas>(true));
    if (Engine::Canvas* canvas = ParentCanvas.Get()) {
        parentCanvasRectTransform = Engine::Ref<Engine::RectTransform>(canvas->GetComponent<Engine::RectTransform>());
    }
}

void SpriteFlyer::CreateAndFly() { StartRoutine(CreateAndFlyCoroutine()); }

Engine::Routine SpriteFlyer::CreateAndFlyCoroutine() {
    const SpriteFlyerSettings* s = SpriteFlyerSettings::GlobalInstance();
    const SpriteFlyerSettings defaults;
    if (s == nullptr) s = &defaults;
    co_await CreateAndFlyCoroutine(s->NumberOfSpritesToGenerate(), s->RadiusSizeInPixels());
}

Engine::Routine SpriteFlyer::CreateAndFlyCoroutine(int numberOfSpritesToGenerate, int radiusSizeInPixels) {
    const SpriteFlyerSettings* found = SpriteFlyerSettings::GlobalInstance();
    const SpriteFlyerSettings defaults;
    const SpriteFlyerSettings& s = found != nullptr ? *found : defaults;
    BurstGuard guard;
    guard.flying = &flying_;
    s.FlyingHaptic().Play();
    s.ClaimSFX().Play();

    Engine::RectTransform* self = startingRectTransform.Get();
    Engine::RectTransform* canvasRect = parentCanvasRectTransform.Get();
    Engine::Canvas* canvas = ParentCanvas.Get();
    if (self == nullptr || canvasRect == nullptr || canvas == nullptr || ImageTemplate == nullptr) {
        Engine::Log::Error("SpriteFlyer '" + GetSceneObject()->GetName() + "' needs its rectangle, a parent canvas and an ImageTemplate", this);
        co_return;
    }
    const glm::vec2 start = OMRectTransformExtensions::GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(*self, *canvasRect);
    std::vector<Engine::RectTransform*> sprites;
    for (int i = 0; i < numberOfSpritesToGenerate; ++i) {
        Engine::SceneObject* image = Pool().Get(ImageTemplate.get(), nullptr);
        if (image == nullptr) break;
        image->SetParent(canvas->GetSceneObject(), false);
        guard.out->emplace_back(image);
        ++flying_;
        auto* rect = image->GetComponent<Engine::RectTransform>();
        if (rect == nullptr) {
            Engine::Log::Error("SpriteFlyer '" + GetSceneObject()->GetName() + "': the ImageTemplate has no rectangle", this);
            co_return;
        }
        rect->SetAnchoredPosition(start + random_.InsideUnitCircle() * static_cast<float>(radiusSizeInPixels));
        sprites.push_back(rect);
    }
    if (numberOfSpritesToGenerate > 0) {
        // The destination's place on this canvas (its local position is that only for a direct child).
        Engine::RectTransform* destination = Destination.Get();
        const glm::vec2 target =
            destination != nullptr ? OMRectTransformExtensions::GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(*destination, *canvasRect)
                                   : start;
        Engine::Sequence flight = Engine::TweenManager::Get().CreateSequence();
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            Engine::Tween t = Engine::PropertyTweens::AnchoredPosition(*sprites[i], target, s.FlyAnimationDuration());
            t.SetEase(s.Ease());
            int* flying = &flying_;
            // Entry i of the out list is this sprite's image (every image has a rectangle).
            t.OnComplete([out = guard.out, i, flying] { ReturnImage(*out, i, *flying); });
            if (i == 0) {
                flight.Append(t);
            } else {
                flight.Join(t);
            }
        }
        co_await Engine::WaitForCompletion(flight);
        s.HitSFX().Play();
        if (Engine::ParticleSystem* particles = DestinationParticleSystem.Get()) particles->Play();
        co_await Engine::WaitForSeconds(s.ParticleWaitTime());
    }
}
