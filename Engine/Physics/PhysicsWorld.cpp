/*
 * Answers ray, sphere and box queries over a flat list of registered colliders, and reports
 * trigger pairs that begin or end. Queries filter colliders through Accepts and leave the exact
 * geometry to the colliders. The trigger pass sorts world boxes into a grid to get candidate index
 * pairs, confirms them with Overlaps, compares them with the previous pass and only then calls
 * receivers. Its scratch vectors are members shared by these steps, so candidates_ is valid only
 * right after FindOverlappingPairs and while colliders_ is unchanged.
 */
#include "Engine/Physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Physics/OrientedBox.h"
#include "Engine/Physics/TriggerReceiver.h"

namespace Engine {
namespace {

// Alternating projections between two convex sets converge to a common point when they
// intersect, and to the closest pair otherwise.
template <class A, class B>
bool ProjectionsMeet(A&& closestA, B&& closestB, glm::vec3 start) {
    constexpr float kTolerance = 1e-4f;
    // p stays in the first shape and q in the second. For unit spheres at x = 0 and x = 3, p is 1,
    // q is 2 and next is 1 again: the gap of 1 exceeds the tolerance and p no longer moves, so
    // they are apart.
    glm::vec3 p = closestA(start);
    for (int i = 0; i < 32; ++i) {
        const glm::vec3 q = closestB(p);
        const glm::vec3 next = closestA(q);
        // This test has to come first: with a start inside both shapes p, q and next coincide,
        // which the settled test below would take for a miss.
        if (glm::length(next - q) <= kTolerance) return true;
        if (glm::length(next - p) <= 1e-6f) return false;  // settled apart
        p = next;
    }
    return false;
}

void Notify(SceneObject* object, Collider& other, bool enter) {
    if (object == nullptr) return;
    // The count is read again on each step because a receiver may add or remove components while
    // it is being told.
    for (std::size_t i = 0; i < object->GetComponentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        auto* receiver = dynamic_cast<TriggerReceiver*>(c);
        // A null component also casts to null, so the first test keeps the second from running on
        // it.
        if (receiver == nullptr || !c->IsActiveAndEnabled()) continue;
        if (enter) receiver->OnTriggerEnter(other);
        else receiver->OnTriggerExit(other);
    }
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) {
    // The runtime holds this pointer until the destructor removes it, so the runtime must outlive
    // the world.
    runtime_.AddSystem(FrameStage::AfterRoutines, this);
}

PhysicsWorld::~PhysicsWorld() { runtime_.RemoveSystem(this); }

void PhysicsWorld::Register(Collider& collider) {
    // A second registration is ignored; a duplicate entry would make all-hit queries report the
    // collider twice.
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end()) colliders_.push_back(&collider);
}

// Erasing keeps the order of the rest, which decides ties between equal distances and the order of
// enter reports. An unknown collider changes nothing.
void PhysicsWorld::Unregister(Collider& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld::RunStage(FrameStage stage) {
    if (stage == FrameStage::AfterRoutines) UpdateTriggers();
}

bool PhysicsWorld::Accepts(const Collider& c, LayerMask mask, TriggerQuery triggers) const {
    if (!mask.Contains(c.GetLayer())) return false;
    // Solid colliders pass whatever the trigger setting is; the global flag counts only for
    // UseGlobal.
    if (!c.IsTrigger()) return true;
    return triggers == TriggerQuery::Collide || (triggers == TriggerQuery::UseGlobal && queriesHitTriggers_);
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, TriggerQuery triggers) const {
    // A zero radius makes SphereCast call each collider's Raycast, so both queries share one
    // nearest-hit loop.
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
        // A box first entered beyond the best hit cannot hold a nearer one: with best at 5, a box
        // entered at 6 is skipped before the exact test.
        if (!b.IntersectRay(ray, enter) || enter > best) continue;
        RaycastHit h;
        const bool got = radius > 0.0f ? c->SphereCast(ray, radius, best, h) : c->Raycast(ray, best, h);
        // The first hit is taken even at exactly maxDistance, where the strict comparison alone
        // would drop it. Later hits must be strictly nearer, so on a tie the earlier collider
        // wins.
        if (got && (!any || h.distance < best)) {
            hit = h;
            best = h.distance;
            any = true;
        }
    }
    return any;
}

// Shared body of the all-hit queries: cast fills a hit for one collider and returns whether it
// hit, so each accepted collider adds at most one entry.
template <class Cast>
std::vector<RaycastHit> PhysicsWorld::CastAll(LayerMask mask, TriggerQuery triggers, Cast&& cast) const {
    std::vector<RaycastHit> hits;
    for (const Collider* c : colliders_) {
        if (!Accepts(*c, mask, triggers)) continue;
        RaycastHit h;
        if (cast(*c, h)) hits.push_back(h);
    }
    // Nearest first; equal distances keep collider order (index tie-break instead of
    // stable_sort, whose temporary buffer the sanitizer build reports falsely).
    std::vector<std::size_t> order(hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Indices are sorted, not hits: distances 4, 2, 4 give the order 1, 0, 2.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return hits[a].distance != hits[b].distance ? hits[a].distance < hits[b].distance : a < b;
    });
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (std::size_t i : order) sorted.push_back(hits[i]);
    return sorted;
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
        // Squared lengths avoid a root, and a collider that just touches the sphere counts as
        // overlapping.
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
        // The box of the rotated query box is a cheap first test; it may let through colliders
        // that only the projections can rule out.
        if (!Accepts(*c, mask, triggers) || !c->GetWorldBounds().Intersects(bounds)) continue;
        if (ProjectionsMeet([&](const glm::vec3& p) { return box.ClosestPoint(p); },
                            [&](const glm::vec3& p) { return c->ClosestPoint(p); }, c->GetWorldBounds().center)) {
            out.push_back(c);
        }
    }
    return out;
}

bool PhysicsWorld::Overlaps(const Collider& a, const Collider& b) {
    // Disjoint boxes settle most distant pairs without iterating, and the boxes are fetched again
    // here because callers may come without a broad phase.
    if (!a.GetWorldBounds().Intersects(b.GetWorldBounds())) return false;
    return ProjectionsMeet([&](const glm::vec3& p) { return a.ClosestPoint(p); }, [&](const glm::vec3& p) { return b.ClosestPoint(p); },
                           b.GetWorldBounds().center);
}

namespace {

// Boxes covering more cells than this go to the list tested against every box.
constexpr double kMaxCellsPerBox = 16.0;

// Boxes that share only a face, edge or corner count as overlapping, and an axis spanning both
// infinities never separates a pair.
bool BoxesOverlap(const glm::vec3& aMin, const glm::vec3& aMax, const glm::vec3& bMin, const glm::vec3& bMax) {
    return !(aMin.x > bMax.x || bMin.x > aMax.x || aMin.y > bMax.y || bMin.y > aMax.y || aMin.z > bMax.z || bMin.z > aMax.z);
}

// The casts to unsigned make negative cells and overflowing products wrap in a defined way. The
// mask must be a power of two minus one; with mask 15, cell (1, 0) lands in bucket 13.
std::uint32_t CellBucket(std::int32_t x, std::int32_t y, std::uint32_t mask) {
    return (static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u) & mask;
}

}  // namespace

// A uniform grid over the two axes where the boxes spread the most, its cell twice the median
// box: each box meets the few others near it, so the pass grows with the count, where a sweep
// along one axis of a square meets a whole stripe. A pair is taken only in the cell of the
// larger of the two minimum corners, so a pair sharing several cells is found once.
void PhysicsWorld::FindOverlappingPairs() {
    proxies_.clear();
    candidates_.clear();
    bool anyTrigger = false;
    glm::vec3 sum(0.0f), sumSq(0.0f);
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        const Bounds b = colliders_[i]->GetWorldBounds();
        const bool trigger = colliders_[i]->IsTrigger();
        anyTrigger |= trigger;
        Proxy p{b.GetMin(), b.GetMax(), static_cast<std::uint32_t>(i), trigger, false, {0, 0}};
        // A box that is not a number on some axis spans it.
        for (int a = 0; a < 3; ++a) {
            // The infinite span fails the grid limits further down, so such a box ends up in
            // large_ and is tested against the others.
            if (std::isnan(p.min[a]) || std::isnan(p.max[a])) p.min[a] = -kInfinity, p.max[a] = kInfinity;
        }
        // One proxy is pushed per collider, in order, so an index into proxies_ is also an index
        // into colliders_. The lookups below rely on it.
        proxies_.push_back(p);
        // Centres that are not finite stay out of the sums, since a single one would spoil the
        // spread of all boxes.
        if (std::isfinite(b.center.x + b.center.y + b.center.z)) sum += b.center, sumSq += b.center * b.center;
    }
    // candidates_ is already empty here, so the caller finds no pairs and ends those still open.
    if (!anyTrigger) return;
    const float n = static_cast<float>(proxies_.size());
    // Variance per axis, as the mean of the squares minus the square of the mean.
    const glm::vec3 spread = sumSq / n - (sum / n) * (sum / n);
    // The axis with the least variance is dropped: for a level spread over x and z, flat is 1, u
    // is 0 and v is 2.
    const int flat = spread.x < spread.y && spread.x < spread.z ? 0 : (spread.y < spread.z ? 1 : 2);
    const int u = flat == 0 ? 1 : 0;
    const int v = flat == 2 ? 1 : 2;

    extents_.clear();
    for (const Proxy& p : proxies_) {
        const float extent = std::max(p.max[u] - p.min[u], p.max[v] - p.min[v]);
        // Unbounded boxes are left out so that they cannot push the median to infinity.
        if (std::isfinite(extent)) extents_.push_back(extent);
    }
    float cell = 1.0f;
    if (!extents_.empty()) {
        auto middle = extents_.begin() + static_cast<std::ptrdiff_t>(extents_.size() / 2);
        std::nth_element(extents_.begin(), middle, extents_.end());
        // Extents 1, 1 and 4 have the median 1 and give a cell of 2. A zero median keeps the
        // default of 1, so the inverse below stays finite.
        if (*middle > 0.0f) cell = 2.0f * *middle;
    }
    const double inverse = 1.0 / static_cast<double>(cell);

    cells_.clear();
    large_.clear();
    for (Proxy& p : proxies_) {
        const double x0 = std::floor(p.min[u] * inverse), x1 = std::floor(p.max[u] * inverse);
        const double y0 = std::floor(p.min[v] * inverse), y1 = std::floor(p.max[v] * inverse);
        // Far out, unbounded or spread over many cells: outside the grid.
        constexpr double kLimit = 1e9;
        // The limit also keeps the cell numbers within int32 for the casts below. A box over 3 by
        // 5 cells stays in the grid with 15; one over 4 by 5 has 20 and goes to large_.
        if (!(std::abs(x0) < kLimit && std::abs(x1) < kLimit && std::abs(y0) < kLimit && std::abs(y1) < kLimit) ||
            (x1 - x0 + 1.0) * (y1 - y0 + 1.0) > kMaxCellsPerBox) {
            p.large = true;
            large_.push_back(p.index);
            continue;
        }
        p.cell[0] = static_cast<std::int32_t>(x0);
        p.cell[1] = static_cast<std::int32_t>(y0);
        for (auto y = static_cast<std::int32_t>(y0); y <= static_cast<std::int32_t>(y1); ++y)
            for (auto x = static_cast<std::int32_t>(x0); x <= static_cast<std::int32_t>(x1); ++x) cells_.push_back({x, y, p.index});
    }

    // Entries grouped by a hash of their cell (a counting sort, linear in the entries).
    std::uint32_t buckets = 16;
    while (buckets < cells_.size() * 2) buckets *= 2;
    // The bucket count is a power of two, so this mask selects the low bits, and it is at least
    // twice the number of entries to keep buckets short.
    const std::uint32_t mask = buckets - 1;
    bucketStart_.assign(buckets + 1, 0);
    // Counts are stored one slot up, so that the running sum below turns slot b into the start of
    // bucket b.
    for (const CellEntry& e : cells_) ++bucketStart_[CellBucket(e.x, e.y, mask) + 1];
    for (std::uint32_t b = 0; b < buckets; ++b) bucketStart_[b + 1] += bucketStart_[b];
    cellsByBucket_.resize(cells_.size());
    // Placing an entry advances its bucket's start, so afterwards slot b holds the end of bucket
    // b.
    for (const CellEntry& e : cells_) cellsByBucket_[bucketStart_[CellBucket(e.x, e.y, mask)]++] = e;
    // Each start was moved to the next bucket's; walk the ends.
    std::uint32_t begin = 0;
    for (std::uint32_t b = 0; b < buckets; ++b) {
        const std::uint32_t end = bucketStart_[b];
        for (std::uint32_t i = begin; i < end; ++i) {
            const CellEntry& ea = cellsByBucket_[i];
            const Proxy& a = proxies_[ea.proxy];
            for (std::uint32_t j = i + 1; j < end; ++j) {
                const CellEntry& eb = cellsByBucket_[j];
                if (eb.x != ea.x || eb.y != ea.y) continue;  // another cell of the same bucket
                const Proxy& c = proxies_[eb.proxy];
                if (!a.trigger && !c.trigger) continue;
                // With minimum cells (0, 0) and (1, 0) and shared cells (1, 0) and (1, 1), the
                // pair passes only in (1, 0). Without this test it would be reported from both.
                if (std::max(a.cell[0], c.cell[0]) != ea.x || std::max(a.cell[1], c.cell[1]) != ea.y) continue;
                if (!BoxesOverlap(a.min, a.max, c.min, c.max)) continue;
                candidates_.emplace_back(std::min(a.index, c.index), std::max(a.index, c.index));
            }
        }
        begin = end;
    }
    for (std::uint32_t li : large_) {
        const Proxy& a = proxies_[li];
        // Large boxes have no cell entries, so this loop must cover the gridded proxies as well as
        // the other large ones.
        for (const Proxy& c : proxies_) {
            // Two large boxes meet once, from the first of them.
            if (c.index == li || (c.large && c.index < li)) continue;
            if (!a.trigger && !c.trigger) continue;
            if (!BoxesOverlap(a.min, a.max, c.min, c.max)) continue;
            candidates_.emplace_back(std::min(a.index, c.index), std::max(a.index, c.index));
        }
    }
    // Collider order, as a pass over every pair would find them.
    std::sort(candidates_.begin(), candidates_.end());
}

void PhysicsWorld::UpdateTriggers() {
    // A receiver may call this method again; a nested pass would clear the lists being walked
    // below, so it returns at once.
    if (updatingTriggers_) return;
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        // Resetting the flag in a destructor also covers leaving through an exception.
        ~Busy() { flag = false; }
    } busy(updatingTriggers_);
    FindOverlappingPairs();
    now_.clear();
    nowKeys_.clear();
    for (const auto& [i, j] : candidates_) {
        Collider* a = colliders_[i];
        Collider* b = colliders_[j];
        // Colliders on the same object never form a pair, even if one is a trigger.
        if (a->GetSceneObject() == b->GetSceneObject()) continue;
        if (!Overlaps(*a, *b)) continue;
        // The trigger first; of two triggers the older one.
        const bool aFirst = a->IsTrigger() && (!b->IsTrigger() || a->GetId() < b->GetId());
        // For two triggers the order depends on ids, not list positions: ids 7 and 3 give the key
        // (3, 7) either way, so registering one anew does not look like a new pair.
        Collider* trigger = aFirst ? a : b;
        Collider* other = aFirst ? b : a;
        now_.push_back({trigger, other, {trigger->GetId(), other->GetId()}});
        nowKeys_.push_back(now_.back().key);
    }
    // Only the keys are sorted, for the binary searches; now_ keeps the collider order used for
    // reports.
    std::sort(nowKeys_.begin(), nowKeys_.end());
    // Collect first: receivers may enable, disable or destroy colliders while being told.
    entered_.clear();
    exited_.clear();
    for (const Contact& c : now_) {
        if (!std::binary_search(touchingKeys_.begin(), touchingKeys_.end(), c.key)) entered_.push_back(c);
    }
    for (const Contact& c : touching_) {
        if (!std::binary_search(nowKeys_.begin(), nowKeys_.end(), c.key)) exited_.push_back(c);
    }
    // The new state is stored before anyone is told, and the swap keeps both buffers for reuse.
    // touchingKeys_ is therefore already sorted in the next pass.
    touching_.swap(now_);
    touchingKeys_.swap(nowKeys_);
    auto tell = [](const Contact& c, bool enter) {
        Collider* a = c.trigger.Get();
        Collider* b = c.other.Get();
        if (a == nullptr || b == nullptr) return;
        Notify(a->GetSceneObject(), *b, enter);
        // The first notification may have destroyed either collider, so both references are
        // resolved again before the second.
        if (c.trigger.Get() != nullptr && c.other.Get() != nullptr) Notify(b->GetSceneObject(), *a, enter);
    };
    // Exits go out before enters, so a receiver hears the end of old contacts before new ones
    // begin.
    for (const Contact& c : exited_) tell(c, false);
    for (const Contact& c : entered_) tell(c, true);
}

}  // namespace Engine
