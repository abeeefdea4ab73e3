#include "Engine/Render/Renderer.h"

#include <algorithm>

namespace Engine {

void Renderer::SetSharedMaterial(Material* material) {
    if (sharedMaterials_.empty()) sharedMaterials_.emplace_back();
    sharedMaterials_[0] = material;
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) { sharedMaterials_ = std::move(materials); }

Material* Renderer::Instantiate(std::size_t slot) {
    Material* current = sharedMaterials_[slot].Get();
    if (current == nullptr) return nullptr;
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
    for (std::size_t i = 0; i < sharedMaterials_.size(); ++i) out.push_back(Instantiate(i));
    return out;
}

}  // namespace Engine
