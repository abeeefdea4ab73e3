/*
 * Builds shaders pass by pass and keeps them in a library keyed by name. Register takes ownership
 * and refuses a name already present, so an entry is not replaced under the pointers Find has
 * handed out. Find makes sure the built-in shaders are in before it looks; Register does not.
 */
#include "Engine/Render/Shader.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Render/BuiltinShaders.h"

namespace Engine {
namespace {
std::map<std::string, std::unique_ptr<Shader>>& Library() {
    static std::map<std::string, std::unique_ptr<Shader>> library;
    return library;
}
void EnsureBuiltins() {
    // A local static is initialised once, even with several threads calling. RegisterAll must not
    // call Find, which would re-enter this initialiser.
    static const bool registered = (BuiltinShaders::RegisterAll(), true);
    (void)registered;
}
}  // namespace

Shader::Shader(std::string name, int renderQueue) : name_(std::move(name)), renderQueue_(renderQueue) {}

Shader& Shader::AddPass(ShaderPass pass) {
    // Refused here, since calling an empty std::function would throw only later, at the draw.
    if (!pass.kernel) throw std::invalid_argument("shader pass \"" + pass.name + "\" of \"" + name_ + "\" has no kernel");
    passes_.push_back(std::move(pass));
    return *this;
}

int Shader::FindPass(const std::string& passName) const {
    for (std::size_t i = 0; i < passes_.size(); ++i) {
        // With duplicate names the pass added first wins.
        if (passes_[i].name == passName) return static_cast<int>(i);
    }
    return -1;
}

bool Shader::DeclaresProperty(const std::string& property) const {
    return std::any_of(passes_.begin(), passes_.end(), [&](const ShaderPass& p) {
        return std::find(p.properties.begin(), p.properties.end(), property) != p.properties.end();
    });
}

std::string Shader::GetTag(const std::string& key) const {
    auto it = tags_.find(key);
    return it == tags_.end() ? std::string() : it->second;
}

const Shader& Shader::Register(std::unique_ptr<Shader> shader) {
    if (!shader) throw std::invalid_argument("null shader");
    auto& lib = Library();
    const std::string name = shader->GetName();
    if (lib.count(name) != 0) throw std::invalid_argument("shader \"" + name + "\" is already registered");
    return *(lib[name] = std::move(shader));
}

const Shader* Shader::Find(const std::string& name) {
    EnsureBuiltins();
    auto& lib = Library();
    auto it = lib.find(name);
    return it == lib.end() ? nullptr : it->second.get();
}

}  // namespace Engine
