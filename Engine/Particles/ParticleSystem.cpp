/*
 * Runs a CPU particle simulation in fixed order: each Simulate call drops the previous step's
 * collision events, moves and ages the living particles, emits new ones, then tells receivers what
 * was hit. Playback calls only flip flags or reset state, and reach child systems through ForEach.
 * Restart resets the clock, the fractional emission carry and the burst counters together, because
 * Simulate reads them as one timeline. Random choices draw from one generator, so with a fixed
 * seed the order of draws decides the result.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleCollisionReceiver.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/MeshRenderer.h"

namespace Engine {

// Visits this system first, then those below it. The check against this keeps f from running twice
// on it if the list contains it.
template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    f(*this);
    if (!withChildren || GetSceneObject() == nullptr) return;
    for (ParticleSystem* child : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (child != this) f(*child);
    }
}

// Resets the timeline but leaves living particles alone, so those from an earlier run finish their
// lives alongside the new ones.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    emitCarry_ = 0.0f;
    // Simulate indexes these counters by burst, so there must be one per entry.
    burstsDone_.assign(emission.bursts.size(), 0);
    ++plays_;
    // plays_ changes the automatic seed on each restart, so replays differ; a fixed randomSeed
    // repeats the same sequence.
    const std::uint32_t seed = useAutoRandomSeed ? static_cast<std::uint32_t>(GetId() * 2654435761u + plays_) : randomSeed;
    rng_.seed(seed);
}

// A paused system resumes where it was, without a restart. One already playing is left untouched.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        if (ps.paused_) {
            ps.paused_ = false;
            return;
        }
        if (!ps.playing_) {
            ps.Restart();
            ps.playing_ = true;
        }
    });
}

// With StopEmitting the living particles stay, and Simulate goes on moving them until they expire.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& ps) {
        ps.playing_ = false;
        ps.paused_ = false;
        // Passes false because ForEach already visits the children.
        if (behavior == StopBehavior::StopEmittingAndClear) ps.Clear(false);
    });
}

// Simulate returns early while this flag is set, so particles freeze and the last step's events
// stay readable.
void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) { ps.paused_ = true; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& ps) {
        ps.particles_.clear();
        ps.events_.clear();
    });
}

// The start delay counts as emitting: with a delay of 2 and a duration of 5, a non-looping system
// reports true until time_ reaches 7.
bool ParticleSystem::IsEmitting() const {
    return playing_ && !paused_ && (main.looping || time_ - main.startDelay < double(main.duration));
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (IsEmitting() || !particles_.empty()) return true;
    if (!withChildren || GetSceneObject() == nullptr) return false;
    for (const ParticleSystem* child : GetSceneObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (child != this && (child->IsEmitting() || !child->particles_.empty())) return true;
    }
    return false;
}

glm::vec3 ParticleSystem::GetWorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::World ? p.position : GetTransform()->TransformPoint(p.position);
}

// Equal bounds return without a draw, so giving a constant range some spread shifts the later
// draws of a fixed seed. Swapped bounds are put in order because the distribution requires min <=
// max.
float ParticleSystem::Pick(const Range& r) {
    if (r.min == r.max) return r.min;
    return std::uniform_real_distribution<float>(std::min(r.min, r.max), std::max(r.min, r.max))(rng_);
}

// Yields a start point and direction in this system's local space; EmitOne converts them for world
// simulation. The default is the origin facing +Z, and a disabled shape returns that without
// adding shape.position.
void ParticleSystem::EmitFromShape(glm::vec3& position, glm::vec3& direction) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    position = glm::vec3(0.0f);
    direction = glm::vec3(0.0f, 0.0f, 1.0f);
    if (!shape.enabled) return;
    switch (shape.type) {
        case ShapeType::Point:
            break;
        case ShapeType::Sphere: {
            // A uniform z with a uniform angle spreads directions evenly over the sphere, where
            // two uniform angles would crowd the poles.
            const float z = unit(rng_) * 2.0f - 1.0f, a = unit(rng_) * 2.0f * std::numbers::pi_v<float>;
            const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            direction = {s * std::cos(a), s * std::sin(a), z};
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half the radius.
            position = direction * (shape.radius * std::cbrt(unit(rng_)));
            break;
        }
        case ShapeType::Cone: {
            // The square root fills the disc evenly by area: a draw of 0.25 lands at half the
            // radius. The same disc point also sets the tilt, so at 45 degrees a rim particle
            // leaves at 45 degrees and a central one straight along +Z.
            const float r = std::sqrt(unit(rng_)), a = unit(rng_) * 2.0f * std::numbers::pi_v<float>;
            const glm::vec2 disc(r * std::cos(a), r * std::sin(a));
            position = glm::vec3(disc * shape.radius, 0.0f);
            // Directions spread outwards with the distance from the axis, up to the cone angle.
            const float spread = std::tan(glm::radians(std::clamp(shape.angle, 0.0f, 89.0f)));
            direction = glm::normalize(glm::vec3(disc * spread, 1.0f));
            break;
        }
        case ShapeType::Box:
            position = (glm::vec3(unit(rng_), unit(rng_), unit(rng_)) - 0.5f) * shape.boxSize;
            break;
        case ShapeType::MeshRenderer: {
            const MeshRenderer* r = shape.meshRenderer.Get();
            const MeshFilter* f = r != nullptr ? r->GetComponent<MeshFilter>() : nullptr;
            const Mesh* mesh = f != nullptr ? f->GetSharedMesh() : nullptr;
            // Without a usable mesh the particle starts at shape.position facing +Z.
            if (mesh == nullptr || mesh->GetTriangleCount() == 0) break;
            const auto& v = mesh->GetVertices();
            const auto& t = mesh->GetTriangles();
            // Area-weighted pick so the surface is covered evenly.
            std::vector<float> cdf(mesh->GetTriangleCount());
            float total = 0.0f;
            for (std::size_t i = 0; i < cdf.size(); ++i) {
                // The cross product's length is twice the triangle's area; the factor cancels
                // because the draw is scaled by the same total.
                total += glm::length(glm::cross(v[t[3 * i + 1]] - v[t[3 * i]], v[t[3 * i + 2]] - v[t[3 * i]]));
                cdf[i] = total;
            }
            // With running totals 1 and 4, a draw of 0.5 looks for 2 and picks the second
            // triangle, which holds three quarters of the area.
            const auto it = std::lower_bound(cdf.begin(), cdf.end(), unit(rng_) * total);
            const std::size_t tri = std::min<std::size_t>(static_cast<std::size_t>(it - cdf.begin()), cdf.size() - 1);
            float a = unit(rng_), b = unit(rng_);
            // Folds points from the far half of the parallelogram back into the triangle: (0.8,
            // 0.7) becomes (0.2, 0.3). The spread stays even.
            if (a + b > 1.0f) a = 1.0f - a, b = 1.0f - b;
            const glm::vec3 p0 = v[t[3 * tri]], p1 = v[t[3 * tri + 1]], p2 = v[t[3 * tri + 2]];
            const Transform* mt = r->GetTransform();
            const glm::vec3 world = mt->TransformPoint(p0 + (p1 - p0) * a + (p2 - p0) * b);
            const glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
            // A triangle without area has no normal to normalise, so world up stands in.
            const glm::vec3 worldDir = glm::length(n) > 0.0f ? mt->TransformDirection(glm::normalize(n)) : glm::vec3(0, 1, 0);
            // Into this system's local space; converted back below like every other shape.
            position = GetTransform()->InverseTransformPoint(world) - shape.position;
            direction = GetTransform()->InverseTransformDirection(worldDir);
            break;
        }
    }
    // The mesh case has already subtracted this offset, so its points stay on the surface.
    position += shape.position;
}

void ParticleSystem::EmitOne() {
    // At the cap the particle is dropped, not postponed: the callers have already counted it as
    // emitted.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    glm::vec3 pos, dir;
    EmitFromShape(pos, dir);
    // World particles are converted once, at birth, so moving the object later does not drag them
    // along.
    if (main.simulationSpace == SimulationSpace::World) {
        pos = GetTransform()->TransformPoint(pos);
        dir = GetTransform()->TransformDirection(dir);
    }
    Particle p;
    p.position = pos;
    p.velocity = dir * Pick(main.startSpeed);
    // The floor keeps the lifetime positive, since NormalizedAge divides by it.
    p.startLifetime = p.remainingLifetime = std::max(1e-4f, Pick(main.startLifetime));
    p.startSize = p.size = Pick(main.startSize);
    // One draw blends all channels together, so the colour lies on the line between the two ends.
    const float c = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_);
    p.startColor = p.color = Color::Lerp(main.startColor, main.startColorMax, c);
    const float z = Pick(main.startRotation);
    p.rotation = main.startRotation3D ? glm::vec3(Pick(main.startRotationX), Pick(main.startRotationY), z) : glm::vec3(0, 0, z);
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::OnEnable() {
    // Only this system is played, as each child system has its own OnEnable.
    if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, StopBehavior::StopEmittingAndClear); }

// simulationSpeed is applied here, so direct callers of Simulate pass time that is already scaled.
void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime() * main.simulationSpeed); }

void ParticleSystem::Simulate(float dt) {
    if (paused_ || dt <= 0.0f) return;
    events_.clear();
    // Runs before emission, so new particles keep their exact spawn position until the next step.
    StepParticles(dt);
    if (playing_) {
        // Times are measured from the end of the start delay and are negative during it.
        const double before = time_ - main.startDelay;
        time_ += dt;
        const double now = time_ - main.startDelay;
        const double end = main.looping ? now : std::min<double>(now, main.duration);
        if (emission.enabled && now >= 0.0) {
            // Only the part of the step after the delay and before the end emits. With delay 0.5,
            // time 0.4 and a step of 0.2, that is 0.1 seconds, or one particle at a rate of 10.
            const double from = std::max(0.0, before);
            if (end > from) {
                emitCarry_ += emission.rateOverTime * (end - from);
                // The tolerance keeps float frame deltas from losing a particle to rounding.
                const int n = static_cast<int>(emitCarry_ + 1e-4);
                // The fraction is kept for later: at 0.16 per step, the seventh step reaches 1.12,
                // emits one and carries 0.12.
                emitCarry_ -= n;
                Emit(n);
            }
            for (std::size_t i = 0; i < emission.bursts.size(); ++i) {
                const Burst& b = emission.bursts[i];
                // With cycles at 0, this counts the repeats that fit in one duration: duration 5,
                // time 0 and interval 2 give three, at 0, 2 and 4. At least one is kept, as the
                // count is a divisor below.
                const int perLoop = b.cycles > 0 ? b.cycles
                                                 : std::max(1, static_cast<int>((main.duration - b.time) / std::max(b.interval, 1e-4f)) + 1);
                // Fires each burst that has come due, so a long step can fire several.
                for (;;) {
                    const int n = burstsDone_[i];
                    const int loop = n / perLoop;
                    if (!main.looping && loop > 0) break;
                    // With duration 5, time 1, two cycles and interval 0.5, n = 3 means loop 1,
                    // second cycle: 5 + 1 + 0.5 = 6.5.
                    const double at = double(loop) * main.duration + b.time + double(n % perLoop) * b.interval;
                    if (at > now + 1e-6) break;
                    ++burstsDone_[i];
                    Emit(b.count);
                }
            }
        }
        // Reached only while playing, so a manual Stop does not trigger the stop action, and
        // clearing playing_ first keeps it from firing again.
        if (!main.looping && now >= main.duration && particles_.empty()) {
            playing_ = false;
            if (main.stopAction == StopAction::Destroy) Engine::Destroy(GetSceneObject());
            else if (main.stopAction == StopAction::Disable) GetSceneObject()->SetActive(false);
        }
    }
    DeliverCollisions();
}

void ParticleSystem::StepParticles(float dt) {
    const Transform* t = GetTransform();
    const bool local = main.simulationSpace == SimulationSpace::Local;
    glm::vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
    // Velocities are in local space here, so gravity is turned into it and still pulls towards
    // world down on a tilted object.
    if (local) gravity = t->InverseTransformDirection(gravity);
    PhysicsWorld* world = collision.enabled && Runtime::TryCurrent() != nullptr ? &Runtime::Current().GetService<PhysicsWorld>() : nullptr;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        // Expired particles are skipped here and erased after the loop, which keeps the iteration
        // valid.
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity += gravity * dt;
        glm::vec3 next = p.position + p.velocity * dt;
        if (world != nullptr) {
            // The ray runs in world space over the whole movement, so a collider thinner than one
            // step's travel is still hit.
            const glm::vec3 a = local ? t->TransformPoint(p.position) : p.position;
            const glm::vec3 b = local ? t->TransformPoint(next) : next;
            const float len = glm::length(b - a);
            RaycastHit hit;
            if (len > 0.0f && world->Raycast(Ray(a, b - a), hit, len, collision.collidesWith, TriggerQuery::Ignore)) {
                const glm::vec3 n = local ? glm::normalize(t->InverseTransformDirection(hit.normal)) : hit.normal;
                if (collision.sendCollisionMessages) {
                    Collider* c = hit.GetCollider();
                    const glm::vec3 worldVelocity = local ? t->TransformDirection(p.velocity) : p.velocity;
                    // Recorded before the bounce changes p.velocity, and in world space whatever
                    // the simulation space.
                    events_.push_back({c->GetSceneObject(), {hit.point, hit.normal, worldVelocity, hit.collider}});
                }
                // Splits the velocity along the normal. With (3, -4, 0) against an upward normal,
                // dampen 0.5 and bounce 0.25, the result is (1.5, 1, 0).
                const glm::vec3 vn = n * glm::dot(p.velocity, n);
                p.velocity = (p.velocity - vn) * (1.0f - collision.dampen) - vn * collision.bounce;
                // Rests just off the surface, so the next ray does not start on it. The rest of
                // this step's travel is dropped.
                const glm::vec3 rest = hit.point + hit.normal * 1e-3f;
                next = local ? t->InverseTransformPoint(rest) : rest;
                // With a start lifetime of 4 and a loss of 0.25, each hit costs one second. A
                // particle used up this way is erased below, but its event remains.
                p.remainingLifetime -= p.startLifetime * collision.lifetimeLoss;
            }
        }
        p.position = next;
        const float age = p.NormalizedAge();
        // Scales startSize rather than the current size, so the factor does not compound from step
        // to step.
        p.size = sizeOverLifetime.enabled ? p.startSize * sizeOverLifetime.curve.Evaluate(age) : p.startSize;
        if (colorOverLifetime.enabled) {
            const Color g = colorOverLifetime.gradient.Evaluate(age);
            p.color = {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
        }
    }
    std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0.0f; });
}

// Calls receivers once per object hit, however many particles hit it.
void ParticleSystem::DeliverCollisions() {
    if (events_.empty() || GetSceneObject() == nullptr) return;
    // The list is separate from events_, so a receiver that clears the system does not disturb the
    // loop. Its refs are resolved again before use because a callback may destroy objects.
    std::vector<Ref<SceneObject>> others;
    for (const PendingEvent& e : events_) {
        if (std::find(others.begin(), others.end(), e.other) == others.end()) others.push_back(e.other);
    }
    for (const Ref<SceneObject>& other : others) {
        SceneObject* o = other.Get();
        if (o == nullptr || GetSceneObject() == nullptr) continue;
        for (ParticleCollisionReceiver* r : GetSceneObject()->GetComponents<ParticleCollisionReceiver>()) {
            // The receiver interface has no enabled state, so the cast finds the component that
            // carries it.
            auto* c = dynamic_cast<Component*>(r);
            if (c != nullptr && c->IsActiveAndEnabled()) r->OnParticleCollision(*o);
        }
    }
}

// Appends without clearing out, so a caller reusing the vector must empty it. The events last
// until the next effective step or a clear.
int ParticleSystem::GetCollisionEvents(const SceneObject& other, std::vector<ParticleCollisionEvent>& out) const {
    int n = 0;
    for (const PendingEvent& e : events_) {
        if (e.other.Get() == &other) out.push_back(e.event), ++n;
    }
    return n;
}

}  // namespace Engine
