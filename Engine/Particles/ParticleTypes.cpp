// Content registration of the particle system and its renderer, so effect templates are data.
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"

namespace {

using PS = Engine::ParticleSystem;

// Gives enum values the spellings used in content. The bool only makes the lambda run during
// static initialisation; nothing reads it, hence the attribute.
[[maybe_unused]] const bool kEnumNames = [] {
    Engine::EnumNames<PS::SimulationSpace>::Set({{"Local", PS::SimulationSpace::Local}, {"World", PS::SimulationSpace::World}});
    Engine::EnumNames<PS::ShapeType>::Set({{"Point", PS::ShapeType::Point},
                                           {"Sphere", PS::ShapeType::Sphere},
                                           {"Cone", PS::ShapeType::Cone},
                                           {"Box", PS::ShapeType::Box},
                                           {"MeshRenderer", PS::ShapeType::MeshRenderer}});
    Engine::EnumNames<PS::StopAction>::Set({{"None", PS::StopAction::None}, {"Disable", PS::StopAction::Disable}, {"Destroy", PS::StopAction::Destroy}});
    return true;
}();

}  // namespace

// Both bounds are named separately, and their order does not matter because Pick sorts them.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Range) {
    type.Field("min", &PS::Range::min).Field("max", &PS::Range::max);
}

// The strings are the names content uses, so they must stay stable even if a member is renamed.
// simulationSpeed and the 3D rotation members have no entry here and keep their defaults unless
// code sets them.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Main) {
    using M = PS::Main;
    type.Field("duration", &M::duration)
        .Field("looping", &M::looping)
        .Field("startDelay", &M::startDelay)
        .Field("startLifetime", &M::startLifetime)
        .Field("startSpeed", &M::startSpeed)
        .Field("startSize", &M::startSize)
        .Field("startColor", &M::startColor)
        .Field("startColorMax", &M::startColorMax)
        .Field("startRotation", &M::startRotation)
        .Field("gravityModifier", &M::gravityModifier)
        .Field("simulationSpace", &M::simulationSpace)
        .Field("maxParticles", &M::maxParticles)
        .Field("playOnAwake", &M::playOnAwake)
        .Field("stopAction", &M::stopAction);
}

// Times are in seconds from the start of each loop, after the start delay. The interval matters
// only when a burst fires more than once per loop.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Burst) {
    using B = PS::Burst;
    type.Field("time", &B::time).Field("count", &B::count).Field("cycles", &B::cycles).Field("interval", &B::interval);
}

// bursts is a list of the Burst type registered above; rateOverTime is in particles per second and
// adds to them.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Emission) {
    using E = PS::Emission;
    type.Field("enabled", &E::enabled).Field("rateOverTime", &E::rateOverTime).Field("bursts", &E::bursts);
}

// meshRenderer has no entry, so a shape of type MeshRenderer needs code to set it; until then it
// emits from position along +Z.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Shape) {
    using S = PS::Shape;
    type.Field("enabled", &S::enabled)
        .Field("type", &S::type)
        .Field("radius", &S::radius)
        .Field("angle", &S::angle)
        .Field("boxSize", &S::boxSize)
        .Field("position", &S::position);
}

// The curve multiplies each particle's start size, so a constant 1 changes nothing.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::SizeOverLifetime) {
    type.Field("enabled", &PS::SizeOverLifetime::enabled).Field("curve", &PS::SizeOverLifetime::curve);
}

// bounce, dampen and lifetimeLoss are fractions: StepParticles multiplies by them without
// clamping, so 0 to 1 is the plain range.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem::Collision) {
    using C = PS::Collision;
    type.Field("enabled", &C::enabled)
        .Field("collidesWith", &C::collidesWith)
        .Field("bounce", &C::bounce)
        .Field("dampen", &C::dampen)
        .Field("lifetimeLoss", &C::lifetimeLoss)
        .Field("sendCollisionMessages", &C::sendCollisionMessages);
}

// Ties the module types above into one component. randomSeed counts only when useAutoRandomSeed is
// false.
ENGINE_CONTENT_TYPE(Engine::ParticleSystem) {
    type.Base<Engine::Component>()
        .Field("main", &PS::main)
        .Field("emission", &PS::emission)
        .Field("shape", &PS::shape)
        .Field("sizeOverLifetime", &PS::sizeOverLifetime)
        .Field("collision", &PS::collision)
        .Field("useAutoRandomSeed", &PS::useAutoRandomSeed)
        .Field("randomSeed", &PS::randomSeed);
}

// Adds no fields of its own, so renderMode and mesh are left to code.
ENGINE_CONTENT_TYPE(Engine::ParticleSystemRenderer) { type.Base<Engine::Renderer>(); }
