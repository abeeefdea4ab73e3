#pragma once
#include <memory>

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
// back to the pool.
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
    Engine::Random random_;
    int flying_ = 0;
};
