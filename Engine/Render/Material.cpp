/*
 * Stores shader properties by name in a map of variants and converts them when they are read.
 * Textures given as shared pointers are kept twice: as a Ref among the values, which the getters
 * read, and as an owner in heldTextures_. Tags and the render queue fall back to the shader when
 * the material sets none, and a null shader is tolerated there.
 */
#include "Engine/Render/Material.h"

#include "Engine/Core/HeldOrBorrowed.h"
#include "Engine/Render/BuiltinShaders.h"

namespace Engine {

Material::Material() : Material(Shader::Find(BuiltinShaders::kStandard)) {}

Material::Material(const Shader* shader, std::string name) : Object(std::move(name)), shader_(shader) {}

// The shared pointers are copied too, so either material alone keeps the held textures alive.
Material::Material(const Material& other)
    : Object(other.GetName()),
      shader_(other.shader_),
      values_(other.values_),
      heldTextures_(other.heldTextures_),
      textureST_(other.textureST_),
      keywords_(other.keywords_),
      tags_(other.tags_),
      disabledPasses_(other.disabledPasses_),
      renderQueue_(other.renderQueue_) {}

void Material::SetShader(const Shader* shader) { shader_ = shader; }

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> t) {
    // Must come before the move below, which leaves t null.
    values_[name] = Ref<Texture>(t.get());
    if (t) heldTextures_[name] = std::move(t);
    else heldTextures_.erase(name);
}

std::shared_ptr<Texture> Material::GetTextureAsset(const std::string& name) const {
    auto held = heldTextures_.find(name);
    // A texture set by plain pointer has no held entry, because that overload erases it, so the
    // raw pointer is passed on as the borrowed one.
    return HeldOrBorrowed(held != heldTextures_.end() ? held->second : nullptr, GetTexture(name));
}

bool Material::HasProperty(const std::string& name) const {
    return HasValue(name) || (shader_ != nullptr && shader_->DeclaresProperty(name));
}

// Null tells an unset property from one set to zero.
const Material::Value* Material::FindValue(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

float Material::FloatOf(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0.0f;
}

glm::vec4 Material::VectorOf(const Value& v) {
    if (auto* x = std::get_if<glm::vec4>(&v)) return *x;
    if (auto* c = std::get_if<Color>(&v)) return c->ToVec4();
    return glm::vec4(0.0f);
}

Color Material::ColorOf(const Value& v) {
    if (auto* c = std::get_if<Color>(&v)) return *c;
    if (auto* x = std::get_if<glm::vec4>(&v)) return Color(*x);
    return Color(0.0f, 0.0f, 0.0f, 0.0f);
}

Texture* Material::TextureOf(const Value& v) {
    if (auto* t = std::get_if<Ref<Texture>>(&v)) return t->Get();
    return nullptr;
}

float Material::GetFloat(const std::string& name) const {
    const Value* v = FindValue(name);
    return v != nullptr ? FloatOf(*v) : 0.0f;
}

int Material::GetInt(const std::string& name) const {
    const Value* v = FindValue(name);
    if (v == nullptr) return 0;
    if (auto* i = std::get_if<int>(v)) return *i;
    // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
    if (auto* f = std::get_if<float>(v)) return static_cast<int>(*f);
    return 0;
}

glm::vec4 Material::GetVector(const std::string& name) const {
    const Value* v = FindValue(name);
    return v != nullptr ? VectorOf(*v) : glm::vec4(0.0f);
}

Color Material::GetColor(const std::string& name) const {
    const Value* v = FindValue(name);
    return v != nullptr ? ColorOf(*v) : Color(0.0f, 0.0f, 0.0f, 0.0f);
}

Texture* Material::GetTexture(const std::string& name) const {
    const Value* v = FindValue(name);
    return v != nullptr ? TextureOf(*v) : nullptr;
}

glm::vec2 Material::GetTextureScale(const std::string& name) const {
    auto it = textureST_.find(name);
    // One vec4 per texture holds the scale in x and y and the offset in z and w.
    return it == textureST_.end() ? glm::vec2(1.0f) : glm::vec2(it->second.x, it->second.y);
}

glm::vec2 Material::GetTextureOffset(const std::string& name) const {
    auto it = textureST_.find(name);
    return it == textureST_.end() ? glm::vec2(0.0f) : glm::vec2(it->second.z, it->second.w);
}

void Material::SetTextureScale(const std::string& name, glm::vec2 scale) {
    // Inserts the neutral scale and offset only for a new name, so an earlier offset survives:
    // offset (0.5, 0) followed by scale (2, 2) stores (2, 2, 0.5, 0).
    auto [it, inserted] = textureST_.try_emplace(name, 1.0f, 1.0f, 0.0f, 0.0f);
    it->second.x = scale.x, it->second.y = scale.y;
}

void Material::SetTextureOffset(const std::string& name, glm::vec2 offset) {
    auto [it, inserted] = textureST_.try_emplace(name, 1.0f, 1.0f, 0.0f, 0.0f);
    it->second.z = offset.x, it->second.w = offset.y;
}

std::string Material::GetTag(const std::string& key) const {
    auto it = tags_.find(key);
    if (it != tags_.end()) return it->second;
    return shader_ != nullptr ? shader_->GetTag(key) : std::string();
}

int Material::GetRenderQueue() const {
    // Zero is a valid queue of the material's own; any negative value defers to the shader.
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ != nullptr ? shader_->GetRenderQueue() : Shader::kGeometryQueue;
}

void Material::SetShaderPassEnabled(const std::string& passName, bool enabled) {
    // Only disabled names are stored, so a pass that was never mentioned counts as enabled.
    if (enabled) disabledPasses_.erase(passName);
    else disabledPasses_.insert(passName);
}

}  // namespace Engine
