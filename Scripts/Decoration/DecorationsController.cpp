/*
 * Keeps two lists of pooled instances: ghosts for the chosen decoration and the decorations
 * already placed. Ghosts depend on the house's places, the camera group and the chosen decoration,
 * so changing one of these clears the ghosts, stores the new value and builds them again. Placing
 * turns a ray hit on a ghost into a new instance and hides that ghost; erasing returns a placed
 * instance to the pool. Both lists hold refs that can become null, so they are pruned or checked
 * before use.
 */
#include "Scripts/Decoration/DecorationsController.h"

#include <algorithm>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Kerno/ResourceableAssets/Resourceables.h"
#include "Scripts/Decoration/DecorationTargetGroup.h"
#include "Scripts/Decoration/DecorationsSettings.h"
#include "Scripts/SceneEffects/ParticleManager.h"

ENGINE_CONTENT_TYPE(DecorationsController) { type.Base<Engine::Component>(); }

void DecorationsController::OnCreate() { mainCamera = Engine::Camera::GetMain(); }

// Loops that use the refs without a null check, as in ShowEraseMark and PlaceDecoration, rely on
// this having run just before.
void DecorationsController::Prune(std::vector<Engine::Ref<DecorationAsset>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<DecorationAsset>& r) { return r.Get() == nullptr; }), list.end());
}

void DecorationsController::SetDecorationPositions(const PositionMap& map) {
    ClearPlaceholders();
    decorationPositions = map;
    BuildPlaceholders();
}

void DecorationsController::SetTargetGroup(DecorationTargetGroup* group) {
    // The clearing has to come before the new group is stored, because it takes the ghosts out of
    // whichever group is current.
    ClearPlaceholders();
    decorationTargetGroup = group;
    BuildPlaceholders();
}

// When loading fails the decoration still becomes the current one, but without an asset: the old
// ghosts go and NewInstance gives null for the new ones.
void DecorationsController::ShowDecoration(std::shared_ptr<Decoration> decoration) {
    std::shared_ptr<DecorationAssetObject> asset;
    if (decoration && decoration->DecorationAsset) {
        asset = Ombrix::Kerno::ResourceableAssets::Resourceables::Load<DecorationAssetObject>(
            Ombrix::Kerno::ResourceableAssets::ResourceAddress(decoration->DecorationAsset));
        if (!asset) Engine::Log::Error("DecorationsController: the decoration's DecorationAsset address loads nothing; no ghosts show.", this);
    }
    ShowDecoration(std::move(decoration), std::move(asset));
}

void DecorationsController::ShowDecoration(std::shared_ptr<Decoration> decoration, std::shared_ptr<DecorationAssetObject> asset) {
    ClearPlaceholders();
    currentDecoration = std::move(decoration);
    // An asset passed without a decoration is dropped, so the two members never disagree about
    // nothing being chosen.
    currentDecorationAsset = currentDecoration ? std::move(asset) : nullptr;
    BuildPlaceholders();
}

void DecorationsController::ShowEraseMark(bool enabled) {
    Prune(placedDecorations);
    for (const auto& d : placedDecorations) d->ShowEraseMark(enabled);
}

// The result points into decorationPositions and holds only until SetDecorationPositions replaces
// the map. If a category is listed twice, the first entry wins.
const std::vector<DecorationPosition>* DecorationsController::PositionsOf(const DecorationAsset::Category& category) const {
    if (!decorationPositions || !category) return nullptr;
    for (const DecorationCategoryPositions& entry : *decorationPositions) {
        if (entry.Category == category) return &entry.Positions;
    }
    return nullptr;
}

// Ghosts and placed decorations both come from here, as children of this object, which is what
// gives the recorded local positions their meaning. Null means no asset, no template or no usable
// instance; an instance without the component goes back to the pool instead of staying in the
// scene.
DecorationAsset* DecorationsController::NewInstance() {
    const Engine::Template* source = currentDecorationAsset ? currentDecorationAsset->DecorationAsset.get() : nullptr;
    if (source == nullptr) return nullptr;
    Engine::SceneObject* o = Engine::Runtime::Current().GetService<Engine::ObjectPool>().Get(source, GetSceneObject());
    DecorationAsset* asset = o ? o->GetComponent<DecorationAsset>() : nullptr;
    if (o != nullptr && asset == nullptr) {
        Engine::Log::Error("DecorationsController: the decoration template's root has no DecorationAsset.", this);
        Engine::Runtime::Current().GetService<Engine::ObjectPool>().Release(o);
    }
    return asset;
}

void DecorationsController::ClearPlaceholders() {
    auto& pool = Engine::Runtime::Current().GetService<Engine::ObjectPool>();
    DecorationTargetGroup* group = decorationTargetGroup.Get();
    for (const auto& p : currentDecorationPlaceholders) {
        DecorationAsset* ghost = p.Get();
        if (ghost == nullptr) continue;
        // The camera group is told while the ghost is still ours; its fade then runs on after the
        // ghost has gone back to the pool.
        if (group != nullptr) group->RemoveTransform(ghost->GetTransform());
        pool.Release(ghost->GetSceneObject());
    }
    currentDecorationPlaceholders.clear();
}

void DecorationsController::BuildPlaceholders() {
    if (!currentDecoration) return;
    const std::vector<DecorationPosition>* positions = PositionsOf(currentDecoration->DecorationCategory);
    if (positions == nullptr) return;
    Prune(placedDecorations);
    for (const DecorationPosition& position : *positions) {
        DecorationAsset* ghost = NewInstance();
        // Each place uses the same template, so after one failure the rest are not tried.
        if (ghost == nullptr) return;
        ghost->SetPosition(position);
        ghost->SetCategory(currentDecoration->DecorationCategory);
        ghost->SetPlaceholderStyle();
        ghost->ShowEraseMark(false);
        // A taken place still gets its ghost, only inactive. With five places and two of them
        // covered, five ghosts are built and three can be hit.
        const bool taken = std::any_of(placedDecorations.begin(), placedDecorations.end(),
                                       [&](const Engine::Ref<DecorationAsset>& d) { return d->Intersects(*ghost); });
        ghost->GetSceneObject()->SetActive(!taken);
        currentDecorationPlaceholders.emplace_back(ghost);
        // Hidden ghosts join as well, so the camera frames the category's places whether or not
        // they are taken.
        if (DecorationTargetGroup* group = decorationTargetGroup.Get()) group->AddTransform(ghost->GetTransform(), ghost->GetRadius());
    }
}

bool DecorationsController::RayAt(const glm::vec2& screenPosition, Engine::Ray& ray) const {
    Engine::Camera* camera = mainCamera.Get();
    // The main camera is asked for again when the one found at creation is missing or gone.
    if (camera == nullptr) camera = Engine::Camera::GetMain();
    if (camera == nullptr) return false;
    ray = camera->ScreenPointToRay(screenPosition);
    return true;
}

// Returns true only when a decoration was really placed, which callers use to count. The first
// matching ghost in list order is taken; the distances are not compared.
bool DecorationsController::PlaceDecoration(const glm::vec2& screenPosition) {
    if (!currentDecoration) return false;
    Engine::Ray ray;
    if (!RayAt(screenPosition, ray)) return false;
    Prune(currentDecorationPlaceholders);
    DecorationAsset* hit = nullptr;
    for (const auto& p : currentDecorationPlaceholders) {
        DecorationAsset* ghost = p.Get();
        float distance = 0.0f;
        // The active check keeps a held touch from placing again at the same spot in the next
        // frame, since the used ghost is switched off below but stays in the list.
        if (ghost->GetSceneObject()->IsActiveSelf() && ghost->GetCategory() == currentDecoration->DecorationCategory &&
            ghost->GetBounds().IntersectRay(ray, distance)) {
            hit = ghost;
            break;
        }
    }
    if (hit == nullptr) return false;
    DecorationAsset* placed = NewInstance();
    // Nothing has changed up to here, so a failed instance leaves the ghost free for another try.
    if (placed == nullptr) return false;
    placed->SetPosition(hit->GetDecorationPosition());
    placed->SetCategory(hit->GetCategory());
    // A pooled instance may have served as a ghost before, so its style and erase mark are both
    // set anew.
    placed->SetPlacedStyle();
    placed->ShowEraseMark(false);
    placedDecorations.emplace_back(placed);
    const DecorationsSettings* settings = DecorationsSettings::GlobalInstance();
    if (settings != nullptr) {
        // Where the decoration stands in the world, not its record's local position.
        if (settings->DecorationPlacementParticles() != nullptr) {
            if (ParticleManager* particles = ParticleManager::Instance()) {
                particles->Play(settings->DecorationPlacementParticles(), placed->GetTransform()->GetPosition());
            }
        }
        settings->AddOrRemoveDecorationHaptic().Play();
    }
    hit->GetSceneObject()->SetActive(false);
    return true;
}

bool DecorationsController::EraseDecoration(const glm::vec2& screenPosition) {
    Engine::Ray ray;
    if (!RayAt(screenPosition, ray)) return false;
    Prune(placedDecorations);
    for (auto it = placedDecorations.begin(); it != placedDecorations.end(); ++it) {
        float distance = 0.0f;
        if (!(*it)->GetBounds().IntersectRay(ray, distance)) continue;
        // The pointer is copied out first because erasing from the vector invalidates the
        // iterator; the loop then ends with the return.
        DecorationAsset* erased = it->Get();
        placedDecorations.erase(it);
        // The mark is cleared before release so that the next user of the instance does not
        // inherit it.
        erased->ShowEraseMark(false);
        Engine::Runtime::Current().GetService<Engine::ObjectPool>().Release(erased->GetSceneObject());
        if (const DecorationsSettings* settings = DecorationsSettings::GlobalInstance()) settings->AddOrRemoveDecorationHaptic().Play();
        return true;
    }
    return false;
}

// Destroyed entries are filtered out of the copy rather than pruned, as this method is const.
std::vector<DecorationAsset*> DecorationsController::GetPlacedDecorations() const {
    std::vector<DecorationAsset*> out;
    for (const auto& d : placedDecorations) {
        if (DecorationAsset* a = d.Get()) out.push_back(a);
    }
    return out;
}

std::vector<DecorationAsset*> DecorationsController::GetPlaceholders() const {
    std::vector<DecorationAsset*> out;
    for (const auto& d : currentDecorationPlaceholders) {
        if (DecorationAsset* a = d.Get()) out.push_back(a);
    }
    return out;
}

void DecorationsController::ClearPlacedDecorations() {
    auto& pool = Engine::Runtime::Current().GetService<Engine::ObjectPool>();
    for (const auto& d : placedDecorations) {
        if (DecorationAsset* a = d.Get()) {
            a->ShowEraseMark(false);
            pool.Release(a->GetSceneObject());
        }
    }
    placedDecorations.clear();
}

void DecorationsController::Restart() {
    // Placed decorations go first: ghosts built while they were still listed would come out hidden
    // at their places.
    ClearPlacedDecorations();
    ClearPlaceholders();
    BuildPlaceholders();
    ShowEraseMark(false);
}
