#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/OrientedBox.h"
#include "Engine/Physics/TriggerReceiver.h"

namespace Engine {
namespace {

using Pair = std::pair<Ref<Collider>, Ref<Collider>>;

// Alternating projections between two convex sets converge to a common point when they
// intersect, and to the closest pair otherwise.
template <class A, class B>
bool ProjectionsMeet(A&& closestA, B&& closestB, glm::vec3 start) {
    constexpr float kTolerance = 1e-4f;
    glm::vec3 p = closestA(start);
    for (int i = 0; i < 32; ++i) {
        const glm::vec3 q = closestB(p);
        const glm::vec3 next = closestA(q);
        if (glm::length(next - q) <= kTolerance) return true;
        if (glm::length(next - p) <= 1e-6f) return false;  // settled apart
        p = next;
    }
    return false;
}

void Notify(SceneObject* object, Collider& other, bool enter) {
    if (object == nullptr) return;
    for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        auto* receiver = dynamic_cast<TriggerReceiver*>(c);
        if (receiver == nullptr || !c->IsActiveAndEnabled()) continue;
        if (enter) receiver->OnTriggerEnter(other);
        else receiver->OnTriggerExit(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(FrameStage::AfterRoutines, this);
}

PhysicsWorld::~PhysicsWorld() { runtime_.RemoveSystem(this); }

void PhysicsWorld::Register(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld::RunStage(FrameStage stage) {
    if (stage == FrameStage::AfterRoutines) UpdateTriggers();
}

bool PhysicsWorld::Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const {
    if (!mask.Contains(c.GetLayer())) return false;
    if (!c.IsTrigger()) return true;
    return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, TriggerQuery triggers) const {
    return SphereCast(ray, 0.0f, hit, maxDistance, mask, triggers);
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                              TriggerQuery triggers) const {
    bool any = false;
    float best = maxDistance;
    for (const Collider* c : colliders_) {
        if (!Accepts(*c, mask, triggers)) continue;
        Bounds b = c->GetWorldBounds();
        b.Expand(radius * 2.0f);
        float enter;
        if (!b.IntersectRay(ray, enter) || enter > best) continue;
        RaycastHit h;
        const bool got = radius > 0.0f ? c->SphereCast(ray, radius, best, h) : c->Raycast(ray, best, h);
        if (got && (!any || h.distance < best)) {
            hit = h;
            best = h.distance;
            any = true;
        }
    }
    return any;
}

template <class Cast>
std::vector<RaycastHit> PhysicsWorld::CastAll(LayerMask mask, TriggerQuery triggers, Cast&& cast) const {
    std::vector<RaycastHit> hits;
    for (const Collider* c : colliders_) {
        if (!Accepts(*c, mask, triggers)) continue;
        RaycastHit h;
        if (cast(*c, h)) hits.push_back(h);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers) const {
    return CastAll(mask, triggers, [&](const Collider& c, RaycastHit& h) { return c.Raycast(ray, maxDistance, h); });
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                                                    TriggerQuery triggers) const {
    return CastAll(mask, triggers, [&](const Collider& c, RaycastHit& h) { return c.SphereCast(ray, radius, maxDistance, h); });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   TriggerQuery triggers) const {
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        if (!Accepts(*c, mask, triggers)) continue;
        const glm::vec3 q = c->ClosestPoint(center);
        if (glm::dot(q - center, q - center) <= radius * radius) out.push_back(c);
    }
    return out;
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                                                LayerMask mask, TriggerQuery triggers) const {
    const OrientedBox box{center, rotation, halfExtents};
    const Bounds bounds = box.GetBounds();
    std::vector<Collider*> out;
    for (Collider* c : colliders_) {
        if (!Accepts(*c, mask, triggers) || !c->GetWorldBounds().Intersects(bounds)) continue;
        if (ProjectionsMeet([&](const glm::vec3& p) { return box.ClosestPoint(p); },
                            [&](const glm::vec3& p) { return c->ClosestPoint(p); }, c->GetWorldBounds().center)) {
            out.push_back(c);
        }
    }
    return out;
}

bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    if (!a.GetWorldBounds().Intersects(b.GetWorldBounds())) return false;
    return ProjectionsMeet([&](const glm::vec3& p) { return a.ClosestPoint(p); }, [&](const glm::vec3& p) { return b.ClosestPoint(p); },
                           b.GetWorldBounds().center);
}

void PhysicsWorld::UpdateTriggers() {
    std::vector<Pair> now;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders_.size(); ++j) {
            Collider* a = colliders_[i];
            Collider* b = colliders_[j];
            if (!a->IsTrigger() && !b->IsTrigger()) continue;
            if (a->GetSceneObject() == b->GetSceneObject()) continue;
            if (!Overlaps(*a, *b)) continue;
            // The trigger first; of two triggers the older one.
            const bool aFirst = a->IsTrigger() && (!b->IsTrigger() || a->GetId() < b->GetId());
            now.push_back(aFirst ? Pair{a, b} : Pair{b, a});
        }
    }
    auto contains = [](const std::vector<Pair>& list, const Pair& p) { return std::find(list.begin(), list.end(), p) != list.end(); };
    // Collect first: receivers may enable, disable or destroy colliders while being told.
    std::vector<Pair> entered, exited;
    for (const Pair& p : now) {
        if (!contains(touching_, p)) entered.push_back(p);
    }
    for (const Pair& p : touching_) {
        if (!contains(now, p)) exited.push_back(p);
    }
    touching_ = std::move(now);
    auto tell = [](const Pair& p, bool enter) {
        Collider* a = p.first.Get();
        Collider* b = p.second.Get();
        if (a == nullptr || b == nullptr) return;
        Notify(a->GetSceneObject(), *b, enter);
        if (p.first.Get() != nullptr && p.second.Get() != nullptr) Notify(b->GetSceneObject(), *a, enter);
    };
    for (const Pair& p : exited) tell(p, false);
    for (const Pair& p : entered) tell(p, true);
}

}  // namespace Engine
