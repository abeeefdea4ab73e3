/*
 * Manages a renderer's material slots and its place in the list of enabled renderers. Materials
 * kept alive here sit beside the slots: heldMaterials_ for assets given as shared pointers, owned_
 * for the copies Instantiate makes. Setting shared materials lets go of held assets that no slot
 * shows, while the copies in owned_ stay as long as the renderer lives.
 */
#include "Engine/Render/Renderer.h"

#include <algorithm>

#include "Engine/Core/Assert.h"
#include "Engine/Core/HeldOrBorrowed.h"

namespace Engine {
namespace {
std::vector<Renderer*>& EnabledRenderers() {
    static std::vector<Renderer*> renderers;
    return renderers;
}
}  // namespace

const std::vector<Renderer*>& Renderer::GetEnabled() { return EnabledRenderers(); }

void Renderer::OnEnable() {
    // The size before the push is the index this entry gets, which lets OnDisable find it without
    // a search.
    enabledIndex_ = EnabledRenderers().size();
    EnabledRenderers().push_back(this);
}

void Renderer::OnDisable() {
    // Swap with the last one, so leaving costs the same however many renderers there are.
    std::vector<Renderer*>& list = EnabledRenderers();
    ENGINE_ASSERT(enabledIndex_ < list.size() && list[enabledIndex_] == this, "a renderer left the enabled list twice");
    // With [A, B, C] and A leaving, C moves to place 0 and records 0 as its index before the tail
    // is popped. When the last one leaves, it overwrites itself.
    list[enabledIndex_] = list.back();
    list[enabledIndex_]->enabledIndex_ = enabledIndex_;
    list.pop_back();
}

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) sharedMaterials_.emplace_back();
    sharedMaterials_[0] = material;
    DropUnusedHeld();
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    sharedMaterials_ = std::move(materials);
    DropUnusedHeld();
}

void Renderer::DropUnusedHeld() {
    std::erase_if(heldMaterials_, [this](const std::shared_ptr<Material>& held) {
        return std::none_of(sharedMaterials_.begin(), sharedMaterials_.end(), [&](const Ref<Material>& slot) { return slot.Get() == held.get(); });
    });
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterialAssets() const {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(sharedMaterials_.size());
    for (const Ref<Material>& slot : sharedMaterials_) {
        Material* m = slot.Get();
        auto held = std::find_if(heldMaterials_.begin(), heldMaterials_.end(), [m](const auto& h) { return h.get() == m; });
        out.push_back(HeldOrBorrowed(held != heldMaterials_.end() ? *held : nullptr, m));
    }
    return out;
}

void Renderer::SetMaterialAssets(std::vector<std::shared_ptr<Material>> materials) {
    std::vector<Ref<Material>> slots;
    slots.reserve(materials.size());
    // Slots take their pointers first, since the move below empties the list they are read from.
    for (const auto& m : materials) slots.emplace_back(m.get());
    heldMaterials_ = std::move(materials);
    sharedMaterials_ = std::move(slots);
}

Material* Renderer::Instantiate(std::size_t slot) {
    Material* current = sharedMaterials_[slot].Get();
    if (current == nullptr) return nullptr;
    // A slot that already shows one of our copies is returned as it is; otherwise each call would
    // copy the copy again.
    const bool ours = std::any_of(owned_.begin(), owned_.end(), [&](const auto& m) { return m.get() == current; });
    if (ours) return current;
    auto copy = std::make_unique<Material>(*current);
    copy->SetName(current->GetName() + " (Instance)");
    Material* raw = copy.get();
    owned_.push_back(std::move(copy));
    sharedMaterials_[slot] = raw;
    return raw;
}

Material* Renderer::GetMaterial() { return sharedMaterials_.empty() ? nullptr : Instantiate(0); }

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> out;
    // An empty slot yields null, so entry i of the result matches slot i.
    for (std::size_t i = 0; i < sharedMaterials_.size(); ++i) out.push_back(Instantiate(i));
    return out;
}

}  // namespace Engine
