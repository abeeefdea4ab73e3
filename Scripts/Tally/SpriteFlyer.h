#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Random.h"
#include "Engine/Routines/Routine.h"

namespace Engine {
class Canvas;
class ParticleSystem;
class RectTransform;
}  // namespace Engine

// Scatters pooled images in a disc round itself and flies them together to a destination on the
// same canvas, with a sound and buzz at the start and a sound and particles at the hit. However
// the burst ends (finished, or stopped by a level reset), the buzz stops and every image goes
// back to the pool. The flight is stepped by the burst's routine over a plain list of coins that
// is kept for the next burst, so a warm burst allocates nothing.
class SpriteFlyer : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> Destination;
    Engine::Ref<Engine::ParticleSystem> DestinationParticleSystem;
    Engine::Ref<Engine::Canvas> ParentCanvas;
    std::shared_ptr<Engine::Template> ImageTemplate;
    Engine::Ref<Engine::RectTransform> startingRectTransform;
    Engine::Ref<Engine::RectTransform> parentCanvasRectTransform;

    void CreateAndFly();
    Engine::Routine CreateAndFlyCoroutine();
    Engine::Routine CreateAndFlyCoroutine(int numberOfSpritesToGenerate, int radiusSizeInPixels);

    // Images of the burst now out of the pool.
    int FlyingCount() const { return flying_; }

protected:
    void OnCreate() override;

private:
    struct Coin {
        Engine::Ref<Engine::SceneObject> image;
        Engine::Ref<Engine::RectTransform> rect;
        glm::vec2 from{0.0f};
    };
    using CoinList = std::vector<Coin>;
    class BurstGuard;

    Engine::Random random_;
    int flying_ = 0;
    // Coin lists of finished bursts, for the next ones (bursts may overlap).
    std::vector<std::unique_ptr<CoinList>> spareCoinLists_;
};
