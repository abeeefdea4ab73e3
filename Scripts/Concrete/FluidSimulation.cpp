/*
 * Runs the fluid on one of three paths. OnCreate repairs the settings, builds the materials and
 * then the textures, binds the two together and decides whether a solver exists. From then on Step
 * picks the path: FallbackStep without float textures, FastStep with a solver, DrawStep otherwise.
 * AddColor and AddImpulse only fill the queues, which the next step empties. The drawn passes
 * write to a buffer texture and copy the result back, so the texture pointers bound to the
 * materials stay valid.
 */
#include "Scripts/Concrete/FluidSimulation.h"

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/TextureFormatSupport.h"

namespace {

using TT = FluidSimulation::TextureType;

// Content stores a shader by name. A null shader reads as an empty string, and an empty string
// sets null, which ValidateSettings later replaces with the built-in shader.
template <const Engine::Shader* FluidSimulation::*Member>
auto ShaderGet() {
    return [](const FluidSimulation& f) { return f.*Member ? (f.*Member)->GetName() : std::string(); };
}
template <const Engine::Shader* FluidSimulation::*Member>
auto ShaderSet() {
    return [](FluidSimulation& f, std::string name) { f.*Member = name.empty() ? nullptr : Engine::Shader::Find(name); };
}

bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

ENGINE_CONTENT_TYPE(FluidSimulation) {
    using F = FluidSimulation;
    type.Base<Engine::Component>()
        .Accessor<std::string>("AdvectShader", ShaderGet<&F::AdvectShader>(), ShaderSet<&F::AdvectShader>())
        .Accessor<std::string>("DivergenceShader", ShaderGet<&F::DivergenceShader>(), ShaderSet<&F::DivergenceShader>())
        .Accessor<std::string>("JacobiShader", ShaderGet<&F::JacobiShader>(), ShaderSet<&F::JacobiShader>())
        .Accessor<std::string>("GradientShader", ShaderGet<&F::GradientShader>(), ShaderSet<&F::GradientShader>())
        .Accessor<std::string>("BoundsShader", ShaderGet<&F::BoundsShader>(), ShaderSet<&F::BoundsShader>())
        .Accessor<std::string>("SplatShader", ShaderGet<&F::SplatShader>(), ShaderSet<&F::SplatShader>())
        .Accessor<std::string>("SplatVelocityShader", ShaderGet<&F::SplatVelocityShader>(), ShaderSet<&F::SplatVelocityShader>())
        .Accessor<std::string>("ClearShader", ShaderGet<&F::ClearShader>(), ShaderSet<&F::ClearShader>())
        .Accessor<std::string>("NormalsShader", ShaderGet<&F::NormalsShader>(), ShaderSet<&F::NormalsShader>())
        .Field("TextureSize", &F::TextureSize)
        .Field("TimeScale", &F::TimeScale)
        .Field("Viscosity", &F::Viscosity)
        .Field("VelocityLongevity", &F::VelocityLongevity)
        .Field("ColorLongevity", &F::ColorLongevity)
        .Field("PoisonIterations", &F::PoisonIterations)
        .Field("FallbackColorRadiusMultiplyer", &F::FallbackColorRadiusMultiplyer);
}

// Has to run before anything else in OnCreate: the texture size is used as a divisor and the
// shaders are handed to the materials. Each bad value is replaced in the component itself, so
// later code reads the fields without checking them again.
void FluidSimulation::ValidateSettings() {
    struct ShaderField {
        // A reference to the component's own pointer, so assigning through an entry of the const
        // table below still changes the field.
        const Engine::Shader*& shader;
        const char* field;
        const char* builtin;
    };
    const ShaderField shaders[] = {{AdvectShader, "AdvectShader", Engine::FluidShaders::kAdvect},
                                   {DivergenceShader, "DivergenceShader", Engine::FluidShaders::kDivergence},
                                   {JacobiShader, "JacobiShader", Engine::FluidShaders::kJacobi},
                                   {GradientShader, "GradientShader", Engine::FluidShaders::kGradient},
                                   {BoundsShader, "BoundsShader", Engine::FluidShaders::kBounds},
                                   {SplatShader, "SplatShader", Engine::FluidShaders::kSplat},
                                   {SplatVelocityShader, "SplatVelocityShader", Engine::FluidShaders::kSplatVelocity},
                                   {ClearShader, "ClearShader", Engine::BuiltinShaders::kClear},
                                   {NormalsShader, "NormalsShader", Engine::FluidShaders::kNormals}};
    const std::string who = "FluidSimulation on '" + GetSceneObject()->GetName() + "' ";
    for (const ShaderField& s : shaders) {
        // A shader without a pass is treated like a null one, since there would be nothing to draw
        // with.
        if (s.shader != nullptr && s.shader->GetPassCount() > 0) continue;
        Engine::Log::Error(who + s.field + ": no shader with a pass; using \"" + s.builtin + "\".", this);
        s.shader = Engine::Shader::Find(s.builtin);
    }
    // Both limits are allowed: 8 and 2048 pass, while 7 and 2049 become 512.
    if (TextureSize < kMinTextureSize || TextureSize > kMaxTextureSize) {
        Engine::Log::Error(who + "TextureSize: " + std::to_string(TextureSize) + " is not between " + std::to_string(kMinTextureSize) +
                               " and " + std::to_string(kMaxTextureSize) + "; using " + std::to_string(kDefaultTextureSize) + ".",
                           this);
        TextureSize = kDefaultTextureSize;
    }
    // Zero is accepted and switches off the relaxation loops in DrawStep, so the pressure there
    // stays at its cleared value.
    if (PoisonIterations < 0) {
        Engine::Log::Error(who + "PoisonIterations: " + std::to_string(PoisonIterations) + " is negative; using 50.", this);
        PoisonIterations = 50;
    }
    struct FloatField {
        float& value;
        const char* field;
        float fallback;
    };
    // The entries hold references, so the assignment below reaches the component. Only NaN and
    // infinity are replaced; a finite value of either sign stays as set.
    for (const FloatField& f : {FloatField{TimeScale, "TimeScale", 1.0f}, FloatField{Viscosity, "Viscosity", 1.0f},
                                FloatField{VelocityLongevity, "VelocityLongevity", 1.0f}, FloatField{ColorLongevity, "ColorLongevity", 1.0f},
                                FloatField{FallbackColorRadiusMultiplyer, "FallbackColorRadiusMultiplyer", 2.0f}}) {
        if (std::isfinite(f.value)) continue;
        Engine::Log::Error(who + f.field + ": not a finite number; using " + std::to_string(f.fallback) + ".", this);
        f.value = f.fallback;
    }
}

// The order matters. CreateTextures clears what it makes with the clear material, so the materials
// come first; SetMaterialProperties binds texture pointers, so the textures come before it.
void FluidSimulation::OnCreate() {
    ValidateSettings();
    supportsFloatTextures = Engine::TextureFormatSupport::IsSupported(Engine::TextureFormat::RGBAHalf) ||
                            Engine::TextureFormatSupport::IsSupported(Engine::TextureFormat::RGBAFloat);
    impulses.clear();
    splats.clear();
    // The width of one texel in 0..1 texture coordinates, for example 1 / 512 = 0.001953125. It
    // must follow the size check.
    epsilon = 1.0f / static_cast<float>(TextureSize);
    rdx = 0.5f;
    CreateMaterials();
    CreateTextures();
    SetMaterialProperties();
    // The solver stands in for these eight shaders only, so one replaced shader is enough to
    // select the draw path. The clear shader is left out because it takes no part in FastStep.
    const bool builtin = AdvectShader == Engine::Shader::Find(Engine::FluidShaders::kAdvect) &&
                         DivergenceShader == Engine::Shader::Find(Engine::FluidShaders::kDivergence) &&
                         JacobiShader == Engine::Shader::Find(Engine::FluidShaders::kJacobi) &&
                         GradientShader == Engine::Shader::Find(Engine::FluidShaders::kGradient) &&
                         BoundsShader == Engine::Shader::Find(Engine::FluidShaders::kBounds) &&
                         SplatShader == Engine::Shader::Find(Engine::FluidShaders::kSplat) &&
                         SplatVelocityShader == Engine::Shader::Find(Engine::FluidShaders::kSplatVelocity) &&
                         NormalsShader == Engine::Shader::Find(Engine::FluidShaders::kNormals);
    // From here on the solver's existence is the switch between the fast and the draw path; Step,
    // ResetTextures and ReadBackTextures all test it.
    if (builtin && supportsFloatTextures) solver = std::make_unique<Engine::FluidSolver>(TextureSize);
}

// With the textures gone, Step and ResetTextures see a null first texture and return early.
void FluidSimulation::OnDestroy() {
    for (auto& t : textures) t.reset();
    for (auto* m : {&advectVelocity, &advectColor, &diffuse, &divergence, &jacobi, &gradient, &boundariesVelocity, &boundariesPressure,
                    &addSplatVelocity, &addSplatColor, &clear, &normals})
        m->reset();
    solver.reset();
}

// Dropping the solver sends the next Step to DrawStep. The solver's velocity and pressure were
// never drawn into the textures, so everything is cleared to give the draw path a consistent
// start. Queued splats and impulses survive.
void FluidSimulation::ForceDrawPath() {
    solver.reset();
    ResetTextures();
}

// Advection, Jacobi and bounds each get two materials from one shader, because a material keeps
// its own inputs. The textures can then be bound once, and a step only changes numbers.
void FluidSimulation::CreateMaterials() {
    const auto make = [](const Engine::Shader* s, const char* name) { return std::make_unique<Engine::Material>(s, name); };
    advectVelocity = make(AdvectShader, "advectVelocity");
    advectColor = make(AdvectShader, "advectColor");
    diffuse = make(JacobiShader, "diffuse");
    divergence = make(DivergenceShader, "divergence");
    jacobi = make(JacobiShader, "jacobi");
    gradient = make(GradientShader, "gradient");
    boundariesVelocity = make(BoundsShader, "boundariesVelocity");
    boundariesPressure = make(BoundsShader, "boundariesPressure");
    addSplatVelocity = make(SplatVelocityShader, "addSplatVelocity");
    addSplatColor = make(SplatShader, "addSplatColor");
    clear = make(ClearShader, "clear");
    normals = make(NormalsShader, "normals");
}

void FluidSimulation::CreateTextures() {
    using Engine::TextureFormat;
    // Half floats are preferred to full floats; eight-bit colour remains for the case where
    // neither is supported.
    TextureFormat format = TextureFormat::RGBA8;
    if (supportsFloatTextures)
        format = Engine::TextureFormatSupport::IsSupported(TextureFormat::RGBAHalf) ? TextureFormat::RGBAHalf : TextureFormat::RGBAFloat;
    // Listed in the order of TextureType, because Texture() uses the enum value as the array
    // index.
    static const char* names[] = {"VELOCITY", "VELOCITY_BUFFER", "VELOCITY_LINEAR", "DIVERGENCE", "PRESSURE",
                                  "PRESSURE_BUFFER", "NORMALS", "COLOR_BUFFER", "COLOR_LINEAR"};
    for (std::size_t i = 0; i < textures.size(); ++i) {
        textures[i] = std::make_unique<Engine::RenderTexture>(TextureSize, TextureSize, format, std::string("Fluid ") + names[i]);
        textures[i]->SetFilterMode(Engine::FilterMode::Point);
        textures[i]->SetWrapMode(Engine::WrapMode::Clamp);
    }
    // These three are sampled between texels: advection looks up its source at positions off the
    // grid. The others keep point filtering so that neighbour reads get exact texel values.
    for (TT t : {TT::VELOCITY_LINEAR, TT::COLOR_LINEAR, TT::NORMALS}) Texture(t)->SetFilterMode(Engine::FilterMode::Bilinear);
    ResetTextures();
}

// Null before OnCreate and after OnDestroy, and also for TEXTURE_COUNT or a negative value, which
// becomes a huge index after the cast.
Engine::RenderTexture* FluidSimulation::Texture(TextureType t) const {
    const auto i = static_cast<std::size_t>(t);
    return i < textures.size() ? textures[i].get() : nullptr;
}

void FluidSimulation::ClearTexture(TextureType t) {
    clear->SetColor("_Color", Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    Draw(*clear, t);
}

// Clears the textures but leaves the queues alone; Restart empties those itself.
void FluidSimulation::ResetTextures() {
    // The first texture stands for the whole set, since all of them are created and released
    // together.
    if (textures[0] == nullptr) return;
    for (int i = 0; i < static_cast<int>(TT::TEXTURE_COUNT); ++i) ClearTexture(static_cast<TT>(i));
    // Must follow the loop, which would otherwise wipe the normals again.
    Draw(*normals, TT::NORMALS);
    // The solver keeps its own planes, which clearing the textures does not touch.
    if (solver) solver->Reset();
}

// Binding once is enough because results are copied into the same texture objects. Code that
// exchanged the texture pointers instead would leave the materials reading old fields.
void FluidSimulation::SetMaterialProperties() {
    const auto tex = [&](TT t) { return Texture(t); };
    for (Engine::Material* m : {advectVelocity.get(), advectColor.get()}) {
        m->SetFloat("_Epsilon", epsilon);
        // Advection gets 2 x 0.5 = 1, while divergence and gradient below get 0.5, the factor of a
        // central difference across two cells.
        m->SetFloat("_Rdx", 2.0f * rdx);
        m->SetTexture("_Velocity", tex(TT::VELOCITY));
    }
    // The moved field is read from the bilinear copy, while the velocity that moves it comes from
    // the point-filtered one.
    advectVelocity->SetTexture("_Field", tex(TT::VELOCITY_LINEAR));
    advectColor->SetTexture("_Field", tex(TT::COLOR_LINEAR));
    // Diffusion relaxes the velocity towards itself: both inputs are the velocity.
    diffuse->SetFloat("_Epsilon", epsilon);
    diffuse->SetTexture("_Divergence", tex(TT::VELOCITY));
    diffuse->SetTexture("_Pressure", tex(TT::VELOCITY));
    divergence->SetFloat("_Epsilon", epsilon);
    divergence->SetFloat("_Rdx", rdx);
    divergence->SetTexture("_Velocity", tex(TT::VELOCITY));
    jacobi->SetFloat("_Epsilon", epsilon);
    jacobi->SetTexture("_Divergence", tex(TT::DIVERGENCE));
    jacobi->SetTexture("_Pressure", tex(TT::PRESSURE));
    gradient->SetFloat("_Epsilon", epsilon);
    gradient->SetFloat("_Rdx", rdx);
    gradient->SetTexture("_Velocity", tex(TT::VELOCITY));
    gradient->SetTexture("_Pressure", tex(TT::PRESSURE));
    boundariesVelocity->SetFloat("_Epsilon", epsilon);
    // Velocity and pressure share the border shader and differ in sign: -1 reverses the velocity
    // so that it cancels at the wall, and 1 carries the pressure over unchanged.
    boundariesVelocity->SetFloat("_Scale", -1.0f);
    boundariesVelocity->SetTexture("_Field", tex(TT::VELOCITY));
    boundariesPressure->SetFloat("_Epsilon", epsilon);
    boundariesPressure->SetFloat("_Scale", 1.0f);
    boundariesPressure->SetTexture("_Field", tex(TT::PRESSURE));
    normals->SetTexture("_Color", tex(TT::COLOR_LINEAR));
    normals->SetTexture("_Velocity", tex(TT::VELOCITY_LINEAR));
    normals->SetTexture("_Pressure", tex(TT::PRESSURE));
}

// The queues go first, so that splats added before the restart do not show up on the cleared
// surface. Call it only between OnCreate and OnDestroy, because SetMaterialProperties uses the
// materials without a null check.
void FluidSimulation::Restart() {
    impulses.clear();
    splats.clear();
    ResetTextures();
    SetMaterialProperties();
}

void FluidSimulation::AddImpulse(const VelocityImpulse& impulse) {
    // Written as !(radius > 0) so that NaN, for which every comparison is false, is dropped too;
    // infinity is caught by the next test. One bad number in a field would spread to its
    // neighbours with each pass.
    if (!(impulse.ImpulseRadius > 0.0f) || !std::isfinite(impulse.ImpulseRadius) || !std::isfinite(impulse.ImpulseStrength) ||
        !Finite(impulse.ImpulseCenterStart) || !Finite(impulse.ImpulseCenterEnd)) {
        Engine::Log::Warning("FluidSimulation on '" + GetSceneObject()->GetName() +
                                 "' dropped an impulse: its radius must be positive and every value finite.",
                             this);
        return;
    }
    impulses.push_back(impulse);
}

void FluidSimulation::AddColor(const ColorSplat& splat) {
    const Engine::Color& c = splat.SplatColor;
    // DeltaTime is checked on every path although only FallbackStep uses it. Strength and colour
    // may be negative.
    if (!(splat.SplatRadius > 0.0f) || !std::isfinite(splat.SplatRadius) || !std::isfinite(splat.SplatStrength) ||
        !std::isfinite(splat.DeltaTime) || !Finite(splat.SplatCenterStart) || !Finite(splat.SplatCenterEnd) || !std::isfinite(c.r) ||
        !std::isfinite(c.g) || !std::isfinite(c.b) || !std::isfinite(c.a)) {
        Engine::Log::Warning("FluidSimulation on '" + GetSceneObject()->GetName() +
                                 "' dropped a colour splat: its radius must be positive and every value finite.",
                             this);
        return;
    }
    splats.push_back(splat);
}

void FluidSimulation::OnUpdate() { Step(Engine::Time::DeltaTime()); }

// The guards run from the most basic to the most specific: no textures means no work, and no float
// textures means stamping only, where the frame time plays no part.
void FluidSimulation::Step(float frameTime) {
    if (textures[0] == nullptr) return;
    if (!supportsFloatTextures) {
        FallbackStep();
        return;
    }
    float dt = frameTime * TimeScale;
    // Also catches a product that overflows. Queued splats and impulses are still applied at dt 0,
    // since their strength does not depend on it.
    if (!std::isfinite(dt)) dt = 0.0f;
    if (solver) FastStep(dt);
    else DrawStep(dt);
}

// There is no source texture because each material already holds its inputs. The target must
// exist, as it is dereferenced unchecked.
void FluidSimulation::Draw(Engine::Material& m, TextureType target) { Engine::Graphics::Blit(nullptr, *Texture(target), m); }

// A pass usually reads VELOCITY, so it cannot write there directly. The result goes to the buffer
// and then to both copies, which leaves all three velocity textures equal after every pass.
void FluidSimulation::VelocityPass(Engine::Material& m) {
    Draw(m, TT::VELOCITY_BUFFER);
    Engine::Graphics::Blit(*Texture(TT::VELOCITY_BUFFER), *Texture(TT::VELOCITY));
    Engine::Graphics::Blit(*Texture(TT::VELOCITY_BUFFER), *Texture(TT::VELOCITY_LINEAR));
}

void FluidSimulation::PressurePass(Engine::Material& m) {
    Draw(m, TT::PRESSURE_BUFFER);
    Engine::Graphics::Blit(*Texture(TT::PRESSURE_BUFFER), *Texture(TT::PRESSURE));
}

// Colour needs no point-filtered copy. After the pass buffer and COLOR_LINEAR match, so a splat
// material, which has no field texture bound, is drawn over the current colour.
void FluidSimulation::ColorPass(Engine::Material& m) {
    Draw(m, TT::COLOR_BUFFER);
    Engine::Graphics::Blit(*Texture(TT::COLOR_BUFFER), *Texture(TT::COLOR_LINEAR));
}

// Sets only the shape, a segment with a radius; callers add the strength, time step and colour
// themselves.
void FluidSimulation::SetSplat(Engine::Material& m, glm::vec2 start, glm::vec2 end, float radius) {
    m.SetVector("_CenterStart", {start.x, start.y, 0.0f, 0.0f});
    m.SetVector("_CenterEnd", {end.x, end.y, 0.0f, 0.0f});
    m.SetFloat("_Radius", radius);
}

// The velocity is finished before the colour moves: advect, diffuse, add the queued input, then
// project and apply the borders. Changing that order would carry the colour along a velocity that
// is not yet free of divergence.
void FluidSimulation::DrawStep(float dt) {
    advectVelocity->SetFloat("_Dissipation", VelocityLongevity);
    advectVelocity->SetFloat("_Timestep", dt);
    VelocityPass(*advectVelocity);
    // The dt -> 0 limit of diffusion is no change; 1 / (0 x viscosity) would be NaN.
    if (Viscosity > 0.0f && dt > 0.0f) {
        // With dt 0.02 and viscosity 1, alpha is 50 and beta 1 / 54, about 0.0185. A larger
        // viscosity lowers alpha, so the neighbours weigh more against the cell's own value.
        const float alpha = 1.0f / (dt * Viscosity);
        diffuse->SetFloat("_Alpha", alpha);
        diffuse->SetFloat("_Beta", 1.0f / (alpha + 4.0f));
        for (int i = 0; i < PoisonIterations; ++i) VelocityPass(*diffuse);
    }
    while (!splats.empty()) {
        const ColorSplat s = splats.front();
        splats.pop_front();
        SetSplat(*addSplatColor, s.SplatCenterStart, s.SplatCenterEnd, s.SplatRadius);
        addSplatColor->SetFloat("_Strength", s.SplatStrength);
        // Fixed at 1, so a splat adds its full strength once whatever the frame rate.
        addSplatColor->SetFloat("_Timestep", 1.0f);
        addSplatColor->SetColor("_Color", s.SplatColor);
        ColorPass(*addSplatColor);
    }
    while (!impulses.empty()) {
        const VelocityImpulse i = impulses.front();
        impulses.pop_front();
        SetSplat(*addSplatVelocity, i.ImpulseCenterStart, i.ImpulseCenterEnd, i.ImpulseRadius);
        addSplatVelocity->SetFloat("_Strength", i.ImpulseStrength);
        addSplatVelocity->SetFloat("_Timestep", 1.0f);
        VelocityPass(*addSplatVelocity);
    }
    // Comes after the impulses, so the pressure solve also corrects the divergence they bring in.
    Draw(*divergence, TT::DIVERGENCE);
    // Each solve starts from zero pressure and does not depend on the previous step.
    ClearTexture(TT::PRESSURE);
    // The usual Jacobi weights for pressure, (sum of four neighbours - divergence) / 4: a sum of 2
    // and a divergence of 0.4 give 0.4.
    jacobi->SetFloat("_Alpha", -1.0f);
    jacobi->SetFloat("_Beta", 0.25f);
    for (int i = 0; i < PoisonIterations; ++i) {
        PressurePass(*jacobi);
        // Repeated after every sweep, because the next sweep reads the border cells.
        PressurePass(*boundariesPressure);
    }
    VelocityPass(*gradient);
    // The projection changes the border velocity as well, so it is set again before the colour is
    // advected.
    VelocityPass(*boundariesVelocity);
    advectColor->SetFloat("_Timestep", dt);
    advectColor->SetFloat("_Dissipation", ColorLongevity);
    ColorPass(*advectColor);
    ClearTexture(TT::NORMALS);
    // Drawn last, from the colour, velocity and pressure this step has just produced.
    Draw(*normals, TT::NORMALS);
}

// Does the work of DrawStep in a single solver call. The queues are translated into the solver's
// own type and emptied first, and the factor 1.0 matches the fixed time step of the drawn splats.
void FluidSimulation::FastStep(float dt) {
    std::vector<Engine::FluidSolver::Splat> colors, pushes;
    colors.reserve(splats.size());
    pushes.reserve(impulses.size());
    for (const ColorSplat& s : splats)
        colors.push_back({s.SplatCenterStart, s.SplatCenterEnd, s.SplatRadius, s.SplatStrength * 1.0f, s.SplatColor});
    for (const VelocityImpulse& i : impulses)
        pushes.push_back({i.ImpulseCenterStart, i.ImpulseCenterEnd, i.ImpulseRadius, i.ImpulseStrength * 1.0f, {}});
    splats.clear();
    impulses.clear();
    Engine::RenderTexture& color = *Texture(TT::COLOR_LINEAR);
    Engine::RenderTexture& buffer = *Texture(TT::COLOR_BUFFER);
    Engine::RenderTexture& normalMap = *Texture(TT::NORMALS);
    Engine::FluidSolver::Settings s;
    s.dt = dt;
    s.viscosity = Viscosity;
    s.velocityLongevity = VelocityLongevity;
    s.colorLongevity = ColorLongevity;
    s.iterations = PoisonIterations;
    // Reads the current colour from the first storage and leaves the advected colour in the
    // second; the normals are written straight into their texture.
    solver->Step(s, colors, pushes, color.Floats().data(), buffer.Floats().data(), normalMap.Floats().data());
    // The advected colour is in the buffer's storage: trade storages instead of copying.
    std::swap(color.Floats(), buffer.Floats());
    // The storages were changed directly instead of by drawing, so each texture has to be told.
    color.MarkChanged();
    buffer.MarkChanged();
    normalMap.MarkChanged();
}

// No velocity is simulated here, so impulses are discarded to keep their queue from growing.
// Colour is stamped but never moved or faded, and the normals are not redrawn.
void FluidSimulation::FallbackStep() {
    impulses.clear();
    while (!splats.empty()) {
        const ColorSplat s = splats.front();
        splats.pop_front();
        // A radius of 0.05 with the default multiplier 2 is stamped as 0.1.
        SetSplat(*addSplatColor, s.SplatCenterStart, s.SplatCenterEnd, s.SplatRadius * FallbackColorRadiusMultiplyer);
        addSplatColor->SetFloat("_Timestep", s.DeltaTime);
        addSplatColor->SetColor("_Color", s.SplatColor);
        ColorPass(*addSplatColor);
    }
}

// Does nothing without a solver. The normals are not written here because FastStep already fills
// their texture.
void FluidSimulation::ReadBackTextures() {
    if (!solver) return;
    const int n = solver->Size();
    // The length of a solver row in floats, which may exceed the n cells in use, so plane and
    // texture are indexed separately.
    const std::size_t stride = solver->Stride();
    const auto write = [&](TT t, const float* x, const float* y) {
        Engine::RenderTexture& tex = *Texture(t);
        float* out = tex.Floats().data();
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                const std::size_t at = static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(i);
                // Texture rows are packed with four floats per texel: for n = 512, i = 3 and j = 2
                // the texel is 1027 and the offset 4108.
                float* o = out + (static_cast<std::size_t>(j) * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)) * 4;
                // The first plane goes to red and the second, if there is one, to green; blue and
                // alpha are zeroed.
                o[0] = x[at], o[1] = y != nullptr ? y[at] : 0.0f, o[2] = 0.0f, o[3] = 0.0f;
            }
        }
        tex.MarkChanged();
    };
    // All three receive the same planes, just as VelocityPass leaves them equal on the draw path.
    for (TT t : {TT::VELOCITY, TT::VELOCITY_BUFFER, TT::VELOCITY_LINEAR}) write(t, solver->U(), solver->V());
    for (TT t : {TT::PRESSURE, TT::PRESSURE_BUFFER}) write(t, solver->Pressure(), nullptr);
    write(TT::DIVERGENCE, solver->Divergence(), nullptr);
    // After the swap in FastStep the buffer holds the colour from before advection; this makes the
    // two match again.
    Engine::Graphics::Blit(*Texture(TT::COLOR_LINEAR), *Texture(TT::COLOR_BUFFER));
}
