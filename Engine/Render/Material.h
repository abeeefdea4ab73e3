#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture.h"

namespace Engine {

// A shader plus named properties (float, int, vector, colour, texture), keywords, tags, a render
// queue and per-pass switches. Copying a material copies all of it; the textures are shared.
//
// Conventions the presenter reads: "_Color" (main colour), "_MainTex" (main texture) and the
// texture's scale/offset (GetTextureScale/GetTextureOffset, "_MainTex" by default).
class Material : public Object {
public:
    using Value = std::variant<float, int, glm::vec4, Color, Ref<Texture>>;

    // The "Standard" lit shader.
    Material();
    explicit Material(const Shader* shader, std::string name = "Material");
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const Shader* GetShader() const { return shader_; }
    // Keeps the properties; the render queue follows the new shader unless it was set.
    void SetShader(const Shader* shader);

    // True when the shader declares the property or it has been set on this material.
    bool HasProperty(const std::string& name) const;

    void SetFloat(const std::string& name, float v) { values_[name] = v; }
    void SetInt(const std::string& name, int v) { values_[name] = v; }
    void SetVector(const std::string& name, const glm::vec4& v) { values_[name] = v; }
    void SetColor(const std::string& name, const Color& c) { values_[name] = c; }
    void SetTexture(const std::string& name, Texture* t) {
        values_[name] = Ref<Texture>(t);
        heldTextures_.erase(name);
    }
    // A texture this material keeps alive (assets named in content).
    void SetTexture(const std::string& name, std::shared_ptr<Texture> t);

    // Missing properties read as 0, zero vector, black, null. Numbers convert between float
    // and int; colours and vectors convert into each other.
    float GetFloat(const std::string& name) const;
    int GetInt(const std::string& name) const;
    glm::vec4 GetVector(const std::string& name) const;
    Color GetColor(const std::string& name) const;
    Texture* GetTexture(const std::string& name) const;
    const Value* FindValue(const std::string& name) const;
    // The conversions the getters make, for code that walks GetValues() once.
    static float FloatOf(const Value& v);
    static glm::vec4 VectorOf(const Value& v);
    static Color ColorOf(const Value& v);
    static Texture* TextureOf(const Value& v);

    // Main colour and texture shortcuts.
    Color GetColor() const { return HasValue("_Color") ? GetColor("_Color") : Color::White(); }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Texture* GetMainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* t) { SetTexture("_MainTex", t); }
    // The texture under `name` as the shared asset this material holds; for one set by plain
    // pointer, a pointer that does not own it. Null when none is set.
    std::shared_ptr<Texture> GetTextureAsset(const std::string& name) const;

    // Tiling and offset per texture property (scale 1, offset 0 by default).
    glm::vec2 GetTextureScale(const std::string& name = "_MainTex") const;
    glm::vec2 GetTextureOffset(const std::string& name = "_MainTex") const;
    void SetTextureScale(const std::string& name, glm::vec2 scale);
    void SetTextureOffset(const std::string& name, glm::vec2 offset);

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }
    const std::set<std::string>& GetKeywords() const { return keywords_; }

    // Tags set here override the shader's.
    void SetOverrideTag(const std::string& key, std::string value) { tags_[key] = std::move(value); }
    std::string GetTag(const std::string& key) const;

    int GetRenderQueue() const;
    // -1 goes back to the shader's queue.
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Pass switches by pass name; the presenter skips disabled passes. Graphics::Blit names a
    // pass explicitly and draws it regardless.
    void SetShaderPassEnabled(const std::string& passName, bool enabled);
    bool GetShaderPassEnabled(const std::string& passName) const { return disabledPasses_.count(passName) == 0; }

    const std::map<std::string, Value>& GetValues() const { return values_; }

private:
    bool HasValue(const std::string& name) const { return values_.count(name) != 0; }

    const Shader* shader_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::shared_ptr<Texture>> heldTextures_;
    std::map<std::string, glm::vec4> textureST_;
    std::set<std::string> keywords_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> disabledPasses_;
    int renderQueue_ = -1;
};

}  // namespace Engine
