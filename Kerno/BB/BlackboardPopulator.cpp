/*
 * Fills a blackboard from the scene objects map, the global asset settings and the stored
 * components, in that order. A startup hook creates the singleton, and OnCreate captures weak
 * references to the stored components of the active scene. InitializeBlackboard later clears the
 * blackboard and refills it from those references. PopulateBlackboardFromScene searches a given
 * scene at call time and adds to what is already there.
 */
#include "Kerno/BB/BlackboardPopulator.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Kerno/BB/AssetsBlackboardSettings.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/GeneralUtils.h"

ENGINE_CONTENT_TYPE(Ombrix::Kerno::BB::BlackboardPopulator) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::BB::BlackboardPopulator>>().Field(
        "sceneObjectsBlackboard", &Ombrix::Kerno::BB::BlackboardPopulator::sceneObjectsBlackboard);
}

// The comma operator drops the result of the registration and leaves true, so the hook is
// registered during static initialisation. The lambda itself runs only when the runtime calls its
// startup hooks.
[[maybe_unused]] static const bool kCreatePopulator = (Engine::Runtime::RegisterStartupHook("BlackboardPopulator", [] {
    Ombrix::Kerno::BB::BlackboardPopulator::CreateIfDoesntExist(true);
}), true);

namespace Ombrix::Kerno::BB {
namespace {

template <class T>
std::vector<Engine::Ref<T>> Capture(const Engine::Scene& scene) {
    std::vector<Engine::Ref<T>> out;
    for (T* t : GeneralUtils::FindObjectsOfTypeAll<T>(scene)) out.emplace_back(t);
    return out;
}

}  // namespace

// Turns captured references back into pointers in the same order, leaving out objects that have
// gone since the capture.
template <class T>
std::vector<T*> BlackboardPopulator::Live(const std::vector<Engine::Ref<T>>& refs) {
    std::vector<T*> out;
    for (const auto& r : refs) {
        if (T* t = r.Get()) out.push_back(t);
    }
    return out;
}

void BlackboardPopulator::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate stops here with its three lists empty, so only the surviving instance searches
    // the scene.
    if (IsDuplicate()) return;
    const Engine::Scene& active = Engine::Runtime::Current().GetScenes().GetActiveScene();
    storedBehaviours = Capture<StoredBehaviour>(active);
    storedSerializedBehaviours = Capture<StoredSerializedBehaviour>(active);
    storedComponents = Capture<StoredComponent>(active);
}

void BlackboardPopulator::InitializeBlackboard(Blackboard& bb) {
    // Clearing comes first; otherwise a second set-up would meet the entries of the last one and
    // warn about each class added again.
    bb.ResetBlackboard();
    // Either source may be missing and is then skipped. The order matters because a later Add
    // under the same key replaces the earlier object.
    if (SceneObjectsBlackboard* map = sceneObjectsBlackboard.Get()) map->CopyToBlackboard(bb);
    if (AssetsBlackboardSettings* assets = AssetsBlackboardSettings::GlobalInstance()) assets->CopyToBlackboard(bb);
    PopulateMonosAndComponents(bb, Live(storedBehaviours), Live(storedSerializedBehaviours), Live(storedComponents));
}

void BlackboardPopulator::PopulateBlackboardFromScene(Blackboard& bb, const Engine::Scene& scene) {
    PopulateMonosAndComponents(bb, GeneralUtils::FindObjectsOfTypeAll<StoredBehaviour>(scene),
                               GeneralUtils::FindObjectsOfTypeAll<StoredSerializedBehaviour>(scene),
                               GeneralUtils::FindObjectsOfTypeAll<StoredComponent>(scene));
}

void BlackboardPopulator::PopulateMonosAndComponents(Blackboard& bb, const std::vector<StoredBehaviour*>& storedBehaviours,
                                                     const std::vector<StoredSerializedBehaviour*>& storedSerializedBehaviours,
                                                     const std::vector<StoredComponent*>& storedComponents) {
    // The three groups save one after another, so if two write the same key, the later group's
    // object is the one kept.
    for (StoredBehaviour* s : storedBehaviours) s->SaveToBlackboard(bb);
    for (StoredSerializedBehaviour* s : storedSerializedBehaviours) s->SaveToBlackboard(bb);
    for (StoredComponent* s : storedComponents) s->SaveToBlackboard(bb);
}

}  // namespace Ombrix::Kerno::BB
