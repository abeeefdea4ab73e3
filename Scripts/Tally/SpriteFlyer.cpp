/*
 * Runs bursts of coins that fly from around this object to a destination on the same canvas. Each
 * burst is a routine that takes images from the shared pool, moves them frame by frame and then
 * plays the hit effects. A BurstGuard local to the routine owns the burst's coins, so cleanup
 * happens on normal completion, on an early exit and when the routine is destroyed midway. Bursts
 * may overlap: each has its own guard and list, while the flying count and the spare lists are
 * shared through the flyer. OnCreate must have resolved the rectangles before a burst starts.
 */
#include "Scripts/Tally/SpriteFlyer.h"

#include <algorithm>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Engine/Routines/Awaitables.h"
#include "Engine/Tween/Easing.h"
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

}  // namespace

// Ends a burst however its routine ends: every coin still out goes back to the pool, the buzz
// stops, and the coin list goes back to the flyer for its next burst (freed when the flyer is
// gone: the routine may be nested in another object's).
class SpriteFlyer::BurstGuard {
public:
    // Reuses a finished burst's list with its capacity, and allocates only when no spare is left,
    // as on the first burst or when more overlap than before.
    explicit BurstGuard(SpriteFlyer& flyer) : flyer_(&flyer) {
        if (!flyer.spareCoinLists_.empty()) {
            coins_ = std::move(flyer.spareCoinLists_.back());
            flyer.spareCoinLists_.pop_back();
        } else {
            coins_ = std::make_unique<CoinList>();
        }
    }
    BurstGuard(const BurstGuard&) = delete;
    BurstGuard& operator=(const BurstGuard&) = delete;
    ~BurstGuard() {
        ReturnAll();
        if (auto* haptics = Ombrix::Kerno::Haptics::HapticsManager::Instance()) haptics->StopContinuous();
        // ReturnAll has emptied the list but clear keeps its capacity, which is what the next
        // burst gains. With the flyer gone, the unique_ptr frees the list instead.
        if (SpriteFlyer* flyer = flyer_.Get()) flyer->spareCoinLists_.push_back(std::move(coins_));
    }

    CoinList& Coins() { return *coins_; }

    void Add(Engine::SceneObject* image, Engine::RectTransform* rect, glm::vec2 from) {
        // Refs rather than pointers, since a coin can be destroyed while it is in flight.
        coins_->push_back({Engine::Ref<Engine::SceneObject>(image), Engine::Ref<Engine::RectTransform>(rect), from});
        if (SpriteFlyer* flyer = flyer_.Get()) ++flyer->flying_;
    }

    // Runs both at landing and from the destructor; clearing the list makes the second call do
    // nothing, so no image is released or counted twice.
    void ReturnAll() {
        SpriteFlyer* flyer = flyer_.Get();
        for (Coin& coin : *coins_) {
            // A coin destroyed elsewhere is simply gone.
            if (Engine::SceneObject* image = coin.image.Get()) Pool().Release(image);
            // Also counts down for a destroyed coin, because Add counted it up.
            if (flyer != nullptr) --flyer->flying_;
        }
        coins_->clear();
    }

private:
    Engine::Ref<SpriteFlyer> flyer_;
    std::unique_ptr<CoinList> coins_;
};

void SpriteFlyer::OnCreate() {
    // Derived from the runtime's seed option, so the same seed repeats the same scatter.
    random_.SetSeed(Engine::Runtime::Current().GetOptions().seed * 2654435761ULL + 17);
    startingRectTransform = Engine::Ref<Engine::RectTransform>(GetComponent<Engine::RectTransform>());
    // A canvas set in the content wins; the search through the parents is only the fallback.
    if (ParentCanvas.Get() == nullptr) ParentCanvas = Engine::Ref<Engine::Canvas>(GetSceneObject()->GetComponentInParent<Engine::Canvas>(true));
    if (Engine::Canvas* canvas = ParentCanvas.Get()) {
        parentCanvasRectTransform = Engine::Ref<Engine::RectTransform>(canvas->GetComponent<Engine::RectTransform>());
    }
}

void SpriteFlyer::CreateAndFly() { StartRoutine(CreateAndFlyCoroutine()); }

Engine::Routine SpriteFlyer::CreateAndFlyCoroutine() {
    const SpriteFlyerSettings* s = SpriteFlyerSettings::GlobalInstance();
    // Lives in the routine's frame, so the pointer to it stays valid across the co_await below.
    const SpriteFlyerSettings defaults;
    if (s == nullptr) s = &defaults;
    co_await CreateAndFlyCoroutine(s->NumberOfSpritesToGenerate(), s->RadiusSizeInPixels());
}

Engine::Routine SpriteFlyer::CreateAndFlyCoroutine(int numberOfSpritesToGenerate, int radiusSizeInPixels) {
    const SpriteFlyerSettings* found = SpriteFlyerSettings::GlobalInstance();
    const SpriteFlyerSettings defaults;
    const SpriteFlyerSettings& s = found != nullptr ? *found : defaults;
    // Created before the haptic starts and before the first early exit, so each way out of the
    // routine stops the buzz.
    BurstGuard guard(*this);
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
    // Clamped because a negative count cast to size_t would ask for an enormous reservation.
    guard.Coins().reserve(static_cast<std::size_t>(std::max(numberOfSpritesToGenerate, 0)));
    for (int i = 0; i < numberOfSpritesToGenerate; ++i) {
        // Straight under the canvas, not keeping its world placement.
        Engine::SceneObject* image = Pool().Get(ImageTemplate.get(), canvas->GetSceneObject());
        // The burst goes on with the coins it already has.
        if (image == nullptr) break;
        auto* rect = image->GetComponent<Engine::RectTransform>();
        // A random point in the unit circle scaled by the radius: with 180, the point (0.5, 0)
        // puts the coin 90 to the right of the start.
        const glm::vec2 from = start + random_.InsideUnitCircle() * static_cast<float>(radiusSizeInPixels);
        // Handed to the guard before the rectangle is checked, so that the early exit below still
        // returns this image to the pool.
        guard.Add(image, rect, from);
        if (rect == nullptr) {
            Engine::Log::Error("SpriteFlyer '" + GetSceneObject()->GetName() + "': the ImageTemplate has no rectangle", this);
            co_return;
        }
        rect->SetAnchoredPosition(from);
    }
    // With a count of zero or less there is no flight, hit sound, particles or final wait.
    if (numberOfSpritesToGenerate > 0) {
        // The destination's place on this canvas (its local position is that only for a direct child).
        Engine::RectTransform* destination = Destination.Get();
        const glm::vec2 target =
            destination != nullptr ? OMRectTransformExtensions::GetLocalPositionOfRectTransformRelativeToAnotherRectTransform(*destination, *canvasRect)
                                   : start;
        // All coins start together and take the same time: one clock eases them all, first
        // placed in this frame, landing once the flight time has passed.
        const float duration = s.FlyAnimationDuration();
        const Engine::Ease ease = s.Ease();
        for (float elapsed = 0.0f;;) {
            // A duration of zero or less lands the coins in the first pass and avoids a division
            // by zero. The cap at 1 keeps a long last frame from carrying them past the target.
            const float t = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
            const float eased = Engine::Easing::Evaluate(ease, t);
            for (const Coin& coin : guard.Coins()) {
                // Computed from the stored start rather than the last position, so no error builds
                // up. With InCubic, 0.4 s into a 0.8 s flight gives t = 0.5 and eased = 0.125: a
                // coin going from x = 0 to 800 is at 100.
                if (Engine::RectTransform* rect = coin.rect.Get()) rect->SetAnchoredPosition(coin.from + (target - coin.from) * eased);
            }
            // Tested after placing the coins, so the final position is drawn up before the loop
            // ends.
            if (t >= 1.0f) break;
            co_await Engine::NextFrame();
            elapsed += Engine::Time::DeltaTime();
        }
        // The coins vanish at the hit instead of lingering through the particle wait; the
        // destructor's later call finds an empty list.
        guard.ReturnAll();
        s.HitSFX().Play();
        if (Engine::ParticleSystem* particles = DestinationParticleSystem.Get()) particles->Play();
        // A caller awaiting this routine resumes only after this wait, and the guard stops the
        // haptic after it too.
        co_await Engine::WaitForSeconds(s.ParticleWaitTime());
    }
}
