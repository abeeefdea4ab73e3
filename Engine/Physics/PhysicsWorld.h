#pragma once
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;
class Runtime;

// The scene queries over every active and enabled collider (Runtime::GetService<PhysicsWorld>()).
// Masks select layers; triggers take part unless the query says otherwise (the global default
// is SetQueriesHitTriggers). All-hit queries report each collider once, nearest first.
//
// Trigger overlaps are checked once per frame (after routines, before the after-all-updates
// hooks): each pair of a trigger and another collider on different objects that starts to
// overlap is reported once to both objects' TriggerReceiver components (the trigger's object
// first), and again on exit. A pair whose collider was destroyed ends without a report.
// Candidate pairs come from a sort-and-sweep over the colliders' boxes, so only colliders whose
// boxes touch are tested; exits are reported in the order the pairs began, enters in collider
// order.
class PhysicsWorld : public FrameSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = {},
                 TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = {},
                                       TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    // Colliders the sphere already overlaps at the start are not hit.
    bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity, LayerMask mask = {},
                    TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity, LayerMask mask = {},
                                          TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, LayerMask mask = {},
                                         TriggerQuery triggers = TriggerQuery::UseGlobal) const;
    std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                      const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask mask = {},
                                      TriggerQuery triggers = TriggerQuery::UseGlobal) const;

    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool GetQueriesHitTriggers() const { return queriesHitTriggers_; }

    // Whether two colliders overlap (exact for spheres, capsules and boxes; meshes as surfaces).
    static bool Overlaps(const Collider& a, const Collider& b);

    // Trigger pass; the frame step calls it, tests may too.
    void UpdateTriggers();

    // Registration, done by Collider in OnEnable/OnDisable.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    const std::vector<Collider*>& GetColliders() const { return colliders_; }

    void RunStage(FrameStage stage) override;

private:
    bool Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const;
    template <class Cast>
    std::vector<RaycastHit> CastAll(LayerMask mask, TriggerQuery triggers, Cast&& cast) const;

    // A collider's box in the broad phase, by its index in colliders_.
    struct Proxy {
        glm::vec3 min, max;
        std::uint32_t index;
        bool trigger;
        bool large = false;          // tested against every box instead of through the grid
        std::int32_t cell[2] = {0, 0};  // the grid cell of its minimum corner
    };
    // One grid cell a box covers.
    struct CellEntry {
        std::int32_t x, y;
        std::uint32_t proxy;
    };
    // A (trigger, other) pair; the key is their ids, so a pair is known after either is gone.
    struct Contact {
        Ref<Collider> trigger, other;
        std::pair<ObjectId, ObjectId> key;
    };
    void FindOverlappingPairs();

    Runtime& runtime_;
    std::vector<Collider*> colliders_;
    // Overlapping pairs of the last pass in the order they were found, and their keys sorted.
    std::vector<Contact> touching_;
    std::vector<std::pair<ObjectId, ObjectId>> touchingKeys_;
    // Per-pass scratch, kept so that a steady frame allocates nothing.
    std::vector<Proxy> proxies_;
    std::vector<float> extents_;
    std::vector<CellEntry> cells_, cellsByBucket_;
    std::vector<std::uint32_t> bucketStart_, large_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates_;
    std::vector<Contact> now_, entered_, exited_;
    std::vector<std::pair<ObjectId, ObjectId>> nowKeys_;
    bool updatingTriggers_ = false;
    bool queriesHitTriggers_ = true;
};

}  // namespace Engine
