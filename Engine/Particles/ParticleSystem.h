#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Particles/ParticleCollisionEvent.h"
#include "Engine/Particles/ParticleGradient.h"
#include "Engine/Math/Curve.h"
#include "Engine/Physics/LayerMask.h"

namespace Engine {

class MeshRenderer;

// CPU particles: emission over time and in bursts from a shape, per-particle lifetime, speed,
// size, colour and rotation, gravity, colour and size over lifetime, world or local
// simulation, and collisions with the world through the physics ray casts.
//
// Disabling the component (or its object) stops and clears it; enabling plays it again from
// the start when playOnAwake is set, so pooled objects restart clean.
class ParticleSystem : public Component {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Point, Sphere, Cone, Box, MeshRenderer };
    // What a non-looping system does with its scene object once it has finished on its own (after
    // its duration, with no particle left). One-shot effects use Destroy so they never pile up.
    enum class StopAction { None, Disable, Destroy };

    // A value picked uniformly between min and max for each particle.
    struct Range {
        float min = 0.0f, max = 0.0f;
        Range() = default;
        Range(float v) : min(v), max(v) {}
        Range(float a, float b) : min(a), max(b) {}
    };

    struct Main {
        float duration = 5.0f;
        bool looping = true;
        float startDelay = 0.0f;
        Range startLifetime{5.0f};
        Range startSpeed{5.0f};
        Range startSize{1.0f};
        Color startColor = Color::White();
        Color startColorMax = Color::White();  // colour picked between startColor and this
        bool startRotation3D = false;
        Range startRotationX{0.0f}, startRotationY{0.0f}, startRotation{0.0f};  // radians; z is startRotation
        float gravityModifier = 0.0f;
        SimulationSpace simulationSpace = SimulationSpace::Local;
        float simulationSpeed = 1.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        StopAction stopAction = StopAction::None;
    };
    struct Burst {
        float time = 0.0f;
        int count = 1;
        int cycles = 1;         // 0 repeats for as long as the system emits
        float interval = 0.01f;
    };
    struct Emission {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    struct Shape {
        bool enabled = true;
        ShapeType type = ShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone half-angle, degrees
        glm::vec3 boxSize{1.0f};
        glm::vec3 position{0.0f};
        Ref<MeshRenderer> meshRenderer;  // ShapeType::MeshRenderer: emits from its mesh's surface
    };
    struct ColorOverLifetime {
        bool enabled = false;
        ParticleGradient gradient;
    };
    struct SizeOverLifetime {
        bool enabled = false;
        Curve curve;  // size multiplier over normalised age
    };
    struct Collision {
        bool enabled = false;
        LayerMask collidesWith;
        float bounce = 0.0f;        // share of the normal speed kept
        float dampen = 0.0f;        // share of the tangential speed lost
        float lifetimeLoss = 0.0f;  // share of the start lifetime lost per collision
        bool sendCollisionMessages = true;
    };

    struct Particle {
        glm::vec3 position{0.0f};  // in the simulation space
        glm::vec3 velocity{0.0f};
        glm::vec3 rotation{0.0f};  // radians per axis
        float startLifetime = 1.0f;
        float remainingLifetime = 1.0f;
        float startSize = 1.0f;
        float size = 1.0f;
        Color startColor = Color::White();
        Color color = Color::White();
        float NormalizedAge() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
    };

    Main main;
    Emission emission;
    Shape shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    Collision collision;
    bool useAutoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // Each call also applies to the particle systems under this object when withChildren.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances by dt seconds (the frame update calls it with the game delta).
    void Simulate(float dt);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const;
    // Playing and still going to emit, or with live particles (also under this object).
    bool IsAlive(bool withChildren = true) const;
    float GetTime() const { return static_cast<float>(time_); }
    std::size_t GetParticleCount() const { return particles_.size(); }
    const std::vector<Particle>& GetParticles() const { return particles_; }
    // A particle's position in world space.
    glm::vec3 GetWorldPosition(const Particle& p) const;

    // The collisions of the last step with colliders on `other`; returns how many were added.
    int GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const;

    static constexpr float kGravity = 9.81f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Restart();
    void EmitOne();
    void EmitFromShape(glm::vec3& position, glm::vec3& direction);
    float Pick(const Range& r);
    void StepParticles(float dt);
    void DeliverCollisions();

    std::vector<Particle> particles_;
    struct PendingEvent {
        Ref<SceneObject> other;
        ParticleCollisionEvent event;
    };
    std::vector<PendingEvent> events_;
    std::mt19937 rng_;
    double time_ = 0.0;       // since Play, including the start delay
    double emitCarry_ = 0.0;  // fractional particles owed by the rate
    std::vector<int> burstsDone_;
    std::uint32_t plays_ = 0;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace Engine
