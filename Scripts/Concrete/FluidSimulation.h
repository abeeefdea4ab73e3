#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <memory>

#include <glm/vec2.hpp>

#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/FluidSolver.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

// A grid fluid (stable fluids: advection, diffusion, splats and impulses, divergence, Jacobi
// pressure solve, projection, borders, colour advection, normals) over nine square textures.
// It steps once per frame while enabled; splats and impulses queue until the next step.
//
// With the built-in shaders and float textures the step runs on plain float planes
// (FluidSolver): colour lives in COLOR_LINEAR's own storage and the other planes reach their
// textures only through ReadBackTextures(). With any other shader it draws every pass through
// its material, as a graphics card would. Without float render textures only the colour splats
// are stamped, wider.
class FluidSimulation : public Engine::Component {
public:
    enum class TextureType : std::int32_t {
        VELOCITY = 0,
        VELOCITY_BUFFER = 1,
        VELOCITY_LINEAR = 2,
        DIVERGENCE = 3,
        PRESSURE = 4,
        PRESSURE_BUFFER = 5,
        NORMALS = 6,
        COLOR_BUFFER = 7,
        COLOR_LINEAR = 8,
        TEXTURE_COUNT = 9,
    };

    struct VelocityImpulse {
        glm::vec2 ImpulseCenterStart{0.0f}, ImpulseCenterEnd{0.0f};
        float ImpulseRadius = 0.0f, ImpulseStrength = 0.0f;
        VelocityImpulse() = default;
        VelocityImpulse(glm::vec2 start, glm::vec2 end, float radius, float strength)
            : ImpulseCenterStart(start), ImpulseCenterEnd(end), ImpulseRadius(radius), ImpulseStrength(strength) {}
    };
    struct ColorSplat {
        glm::vec2 SplatCenterStart{0.0f}, SplatCenterEnd{0.0f};
        float SplatRadius = 0.0f, SplatStrength = 0.0f;
        Engine::Color SplatColor{};
        float DeltaTime = 0.0f;
        ColorSplat() = default;
        ColorSplat(glm::vec2 start, glm::vec2 end, float radius, float strength, Engine::Color color, float deltaTime)
            : SplatCenterStart(start), SplatCenterEnd(end), SplatRadius(radius), SplatStrength(strength), SplatColor(color), DeltaTime(deltaTime) {}
    };

    static constexpr int kDefaultTextureSize = 512;
    static constexpr int kMinTextureSize = 8;
    static constexpr int kMaxTextureSize = 2048;

    const Engine::Shader* AdvectShader = Engine::Shader::Find(Engine::FluidShaders::kAdvect);
    const Engine::Shader* DivergenceShader = Engine::Shader::Find(Engine::FluidShaders::kDivergence);
    const Engine::Shader* JacobiShader = Engine::Shader::Find(Engine::FluidShaders::kJacobi);
    const Engine::Shader* GradientShader = Engine::Shader::Find(Engine::FluidShaders::kGradient);
    const Engine::Shader* BoundsShader = Engine::Shader::Find(Engine::FluidShaders::kBounds);
    const Engine::Shader* SplatShader = Engine::Shader::Find(Engine::FluidShaders::kSplat);
    const Engine::Shader* SplatVelocityShader = Engine::Shader::Find(Engine::FluidShaders::kSplatVelocity);
    const Engine::Shader* ClearShader = Engine::Shader::Find(Engine::BuiltinShaders::kClear);
    const Engine::Shader* NormalsShader = Engine::Shader::Find(Engine::FluidShaders::kNormals);
    int TextureSize = kDefaultTextureSize;
    float TimeScale = 1.0f;
    float Viscosity = 1.0f;
    float VelocityLongevity = 1.0f;
    float ColorLongevity = 1.0f;
    int PoisonIterations = 50;
    float FallbackColorRadiusMultiplyer = 2.0f;

    // The shaders default to the built-in ones; a shader named in content that does not exist
    // (or has no pass) logs an error and falls back to the built-in one.

    // Queue a copy for the next step. A radius that is not positive or a value that is not
    // finite drops it with a warning.
    void AddImpulse(const VelocityImpulse& impulse);
    void AddColor(const ColorSplat& splat);
    Engine::RenderTexture* GetFluidTexture() const { return Texture(TextureType::COLOR_LINEAR); }
    Engine::RenderTexture* GetNormalsTexture() const { return Texture(TextureType::NORMALS); }
    Engine::RenderTexture* Texture(TextureType t) const;
    // Empties both queues and clears every texture.
    void Restart();
    // One step with this frame time (the frame update passes the game delta). A frame time
    // that is not finite counts as 0; diffusion runs only for a positive step.
    void Step(float frameTime);
    // Writes the fast path's velocity, pressure and divergence planes (and the colour buffer)
    // into their textures, for tests and debug views; the draw path keeps them current anyway.
    void ReadBackTextures();

    bool SupportsFloatTextures() const { return supportsFloatTextures; }
    bool UsesFastPath() const { return solver != nullptr; }
    // Draws every pass through the materials even with the built-in shaders (tests).
    void ForceDrawPath();
    std::size_t QueuedSplats() const { return splats.size(); }
    std::size_t QueuedImpulses() const { return impulses.size(); }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void ValidateSettings();
    void CreateMaterials();
    void CreateTextures();
    void ResetTextures();
    void ClearTexture(TextureType t);
    void SetMaterialProperties();
    void DrawStep(float dt);
    void FastStep(float dt);
    void FallbackStep();
    void Draw(Engine::Material& m, TextureType target);
    void VelocityPass(Engine::Material& m);
    void PressurePass(Engine::Material& m);
    void ColorPass(Engine::Material& m);
    void SetSplat(Engine::Material& m, glm::vec2 start, glm::vec2 end, float radius);

    float epsilon = 1.0f / kDefaultTextureSize;
    float rdx = 0.5f;
    std::array<std::unique_ptr<Engine::RenderTexture>, 9> textures;
    std::unique_ptr<Engine::Material> advectVelocity, advectColor, diffuse, divergence, jacobi, gradient, boundariesVelocity,
        boundariesPressure, addSplatVelocity, addSplatColor, clear, normals;
    std::deque<VelocityImpulse> impulses;
    std::deque<ColorSplat> splats;
    bool supportsFloatTextures = false;
    std::unique_ptr<Engine::FluidSolver> solver;
};
