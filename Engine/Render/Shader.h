#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/ShaderPass.h"

namespace Engine {

// A named set of passes registered in code. Shaders live in a process-wide library for the
// whole run, so materials keep plain pointers to them.
class Shader {
public:
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    explicit Shader(std::string name, int renderQueue = kGeometryQueue);

    const std::string& GetName() const { return name_; }
    int GetRenderQueue() const { return renderQueue_; }
    Shader& AddPass(ShaderPass pass);
    int GetPassCount() const { return static_cast<int>(passes_.size()); }
    // Throws std::out_of_range for a bad index.
    const ShaderPass& GetPass(int index) const { return passes_.at(static_cast<std::size_t>(index)); }
    // -1 when no pass has that name.
    int FindPass(const std::string& passName) const;
    // True when any pass declares the property.
    bool DeclaresProperty(const std::string& property) const;
    // Tags such as "RenderType"; the presenter reads them.
    void SetTag(const std::string& key, std::string value) { tags_[key] = std::move(value); }
    std::string GetTag(const std::string& key) const;

    // The library. Registering a second shader under a taken name is a programming error
    // (std::invalid_argument). The built-in shaders are registered on first lookup.
    static const Shader& Register(std::unique_ptr<Shader> shader);
    // Null when unknown.
    static const Shader* Find(const std::string& name);

private:
    std::string name_;
    int renderQueue_;
    std::vector<ShaderPass> passes_;
    std::map<std::string, std::string> tags_;
};

}  // namespace Engine
