/*
 * Turns particle hits into poured concrete and measures how much of the floor is covered. Enabling
 * and disabling both go through SetPouring, which switches the input, simulation, visible tool and
 * listeners together. OnInteract paints each hit into the fluid, marks a grid cell and fires
 * OnComplete once when the share is passed. Finish then animates Fill from 0 to 1 and calls
 * ShowFinal, Skip does the same in one step, and Restart clears the canvas and the coverage for
 * another play.
 */
#include "Scripts/Concrete/ConcreteTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/FluidShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Engine/Tween/TweenManager.h"
#include "Scripts/Concrete/ConcreteController.h"
#include "Scripts/Concrete/FluidSimulation.h"
#include "Scripts/Concrete/ParticleCollider.h"

ENGINE_CONTENT_TYPE(ConcreteTool) {
    using T = ConcreteTool;
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Field("InteractionTool", &T::InteractionTool)
        .Field("InteractionToolController", &T::InteractionToolController)
        .Field("ParticleCollider", &T::ParticleCollider)
        .Field("FluidSimulation", &T::FluidSimulation)
        .Field("PoolLayer", &T::PoolLayer)
        .Field("ConcreteColor", &T::ConcreteColor)
        .Field("AutocompleteResolution", &T::AutocompleteResolution)
        .Field("AutoCompleteProgress", &T::AutoCompleteProgress)
        .Accessor<std::string>(
            "ClearShader", [](const T& t) { return t.ClearShader ? t.ClearShader->GetName() : std::string(); },
            [](T& t, std::string name) { t.ClearShader = name.empty() ? nullptr : Engine::Shader::Find(name); })
        .Accessor<std::string>(
            "FillShader", [](const T& t) { return t.FillShader ? t.FillShader->GetName() : std::string(); },
            [](T& t, std::string name) { t.FillShader = name.empty() ? nullptr : Engine::Shader::Find(name); })
        .Field("FillTime", &T::FillTime)
        .Field("FillEase", &T::FillEase)
        .Field("ToolIntensityData", &T::ToolIntensityData);
}

// Replaces unusable settings with defaults and logs them, so the code after it can rely on a
// positive grid size and a finite fill time. It must run before CreateMaterial, which takes the
// shaders chosen here.
void ConcreteTool::ValidateSettings() {
    const std::string who = "ConcreteTool on '" + GetSceneObject()->GetName() + "' ";
    if (AutocompleteResolution <= 0) {
        Engine::Log::Error(who + "AutocompleteResolution: " + std::to_string(AutocompleteResolution) + " must be positive; using 16.", this);
        AutocompleteResolution = 16;
    }
    // The negated range test also catches NaN, which fails both comparisons.
    if (!(AutoCompleteProgress >= 0.0f && AutoCompleteProgress <= 1.0f)) {
        Engine::Log::Error(who + "AutoCompleteProgress: must be between 0 and 1; using 0.8.", this);
        AutoCompleteProgress = 0.8f;
    }
    if (!(FillTime >= 0.0f) || !std::isfinite(FillTime)) {
        Engine::Log::Error(who + "FillTime: must be 0 or more seconds; using 1.", this);
        FillTime = 1.0f;
    }
    if (ClearShader == nullptr || ClearShader->GetPassCount() == 0) {
        // With both shaders unset this stays quiet and only the fill shader's error is logged.
        if (ClearShader != nullptr || FillShader != nullptr) Engine::Log::Error(who + "ClearShader: no shader with a pass; using \"Engine/Clear\".", this);
        ClearShader = Engine::Shader::Find(Engine::BuiltinShaders::kClear);
    }
    if (FillShader == nullptr || FillShader->GetPassCount() == 0) {
        Engine::Log::Error(who + "FillShader: no shader with a pass; using \"Engine/Fill\".", this);
        FillShader = Engine::Shader::Find(Engine::FluidShaders::kFill);
    }
}

void ConcreteTool::OnCreate() {
    ValidateSettings();
    fillTexture = std::make_unique<Engine::RenderTexture>(kFillTextureSize, kFillTextureSize, Engine::TextureFormat::RGBA8, "ConcreteFill");
    CreateMaterial();
    settings = ConcreteToolSettings::GlobalInstance();
    // The walls use this texture as their detail map, so it must start transparent rather than
    // with undefined content.
    Engine::Graphics::Blit(nullptr, *fillTexture, *clearMaterial);
    // It runs only while the phase enables it.
    SetEnabled(false);
}

void ConcreteTool::CreateMaterial() {
    fillMaterial = std::make_unique<Engine::Material>(FillShader, "ConcreteFill");
    fillMaterial->SetColor("_Color", ConcreteColor);
    clearMaterial = std::make_unique<Engine::Material>(ClearShader, "ConcreteClear");
    clearMaterial->SetColor("_Color", Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
}

void ConcreteTool::ReleaseMaterial() {
    fillMaterial.reset();
    clearMaterial.reset();
}

// The tween goes first because its steps call Fill, which uses the materials and the texture
// released below.
void ConcreteTool::OnDestroy() {
    if (fillTween.IsActive()) fillTween.Kill();
    SetPouring(false);
    ReleaseMaterial();
    fillTexture.reset();
}

void ConcreteTool::OnEnable() {
    if (fillMaterial == nullptr) return;  // before creation ran
    SetPouring(true);
}

void ConcreteTool::OnDisable() { SetPouring(false); }

void ConcreteTool::SetPouring(bool on) {
    // Repeated calls with the same state do nothing, so listeners are never added twice.
    if (on == listening) return;
    listening = on;
    if (auto* tool = InteractionTool.Get()) {
        tool->SetEnabled(on);
        if (on) {
            tool->OnStartInteraction.AddListener([this] { OnStartInteraction(); }, this);
            tool->OnStopInteraction.AddListener([this] { OnStopInteraction(); }, this);
        } else {
            tool->OnStartInteraction.RemoveListeners(this);
            tool->OnStopInteraction.RemoveListeners(this);
        }
    }
    if (::FluidSimulation* fluid = FluidSimulation.Get()) fluid->SetEnabled(on);
    if (auto* visible = InteractionToolController.Get()) visible->GetSceneObject()->SetActive(on);
    if (::ParticleCollider* collider = ParticleCollider.Get()) {
        if (on) collider->OnParticleHit.AddListener([this](const Engine::RaycastHit& hit) { OnInteract(hit); }, this);
        else collider->OnParticleHit.RemoveListeners(this);
    }
    // The stop listener is already removed at this point, so the haptic is stopped directly;
    // otherwise one still playing would run on.
    if (!on) OnStopInteraction();
}

ConcreteController* ConcreteTool::GetConcreteController() const { return concreteController.Get(); }

// The floor shows the simulation's own textures and the walls show the fill texture, which stays
// clear until Fill runs. Later pours and fills draw into these same textures, so they need no new
// assignment until ShowFinal.
void ConcreteTool::SetConcreteController(ConcreteController* controller) {
    concreteController = controller;
    if (controller == nullptr) {
        Engine::Log::Error("ConcreteTool was given no ConcreteController; the pool shows no concrete.", this);
        return;
    }
    controller->SetBottomLayer(PoolLayer);
    if (::FluidSimulation* fluid = FluidSimulation.Get()) controller->SetBottomTextures(fluid->GetFluidTexture(), fluid->GetNormalsTexture());
    controller->SetSideTexture(fillTexture.get());
}

void ConcreteTool::OnStartInteraction() {
    if (settings != nullptr) settings->ConcretePouringHaptic().Play();
}

void ConcreteTool::OnStopInteraction() {
    if (settings != nullptr) settings->ConcretePouringHaptic().Stop();
}

void ConcreteTool::OnInteract(const Engine::RaycastHit& hit) {
    const glm::vec2 t = hit.textureCoord;
    if (::FluidSimulation* fluid = FluidSimulation.Get()) {
        const ::ToolIntensityData& d = ToolIntensityData;
        fluid->AddColor({t, t, d.PaintRadius, d.PaintStrength, ConcreteColor, Engine::Time::DeltaTime()});
        fluid->AddImpulse({t, t, d.ImpulseRadius, d.ImpulseStrength});
    }
    // A hit on the far edge (coordinate 1) or beyond belongs to the last cell, so coverage
    // never passes the whole grid.
    const int r = AutocompleteResolution;
    // With a resolution of 16, 0.5 falls in cell 8, and 1.0 gives 16, clamped to 15. NaN and
    // infinity go to cell 0, and clamping before the cast keeps huge values within int range.
    const auto cell = [r](float v) {
        const float c = std::floor(std::isfinite(v) ? v * static_cast<float>(r) : 0.0f);
        return static_cast<int>(std::clamp(c, 0.0f, static_cast<float>(r - 1)));
    };
    filledParts.emplace(cell(t.x), cell(t.y));
    // Sent after the cell is marked, so listeners that ask for the progress see this hit included.
    OnConcretePut.Invoke();
    if (!completed && GetProgress() > AutoCompleteProgress) {
        // Set before the event goes out, so a hit handled from within a listener can't fire it
        // again. On a 16x16 grid with a share of 0.8, the 205th of 256 cells is the first to pass
        // it.
        completed = true;
        OnComplete.Invoke();
    }
}

float ConcreteTool::GetProgress() const {
    // Converted to float before multiplying, so a large resolution can't overflow int.
    const float cells = static_cast<float>(AutocompleteResolution) * static_cast<float>(AutocompleteResolution);
    return cells > 0.0f ? static_cast<float>(filledParts.size()) / cells : 0.0f;
}

// Draws one step of the closing fill, first into the walls' texture and then over the fluid
// texture. Both go through a cleared scratch target, because the second pass reads the fluid
// texture as its canvas and can't write to it at the same time.
void ConcreteTool::Fill(float fill) {
    if (fillMaterial == nullptr || clearMaterial == nullptr) return;
    fillMaterial->SetFloat("_Fill", fill);
    Engine::RenderTexture* scratch = Engine::RenderTexture::GetTemporary(kFillScratchSize, kFillScratchSize);
    Engine::Graphics::Blit(nullptr, *scratch, *clearMaterial);
    // The previous call left the fluid texture set here; without the reset the walls would show
    // the floor's pour.
    fillMaterial->SetTexture("_Canvas", nullptr);
    Engine::Graphics::Blit(nullptr, *scratch, *fillMaterial);
    Engine::Graphics::Blit(*scratch, *fillTexture);
    if (::FluidSimulation* fluid = FluidSimulation.Get()) {
        Engine::Graphics::Blit(nullptr, *scratch, *clearMaterial);
        fillMaterial->SetTexture("_Canvas", fluid->GetFluidTexture());
        Engine::Graphics::Blit(nullptr, *scratch, *fillMaterial);
        Engine::Graphics::Blit(*scratch, *fluid->GetFluidTexture());
    }
    Engine::RenderTexture::ReleaseTemporary(scratch);
}

// Floor and walls now share the fill texture as their albedo, and the fluid texture is no longer
// shown on the floor.
void ConcreteTool::ShowFinal() {
    // The pool model may have gone (a level reset) while the fill ran.
    ConcreteController* controller = concreteController.Get();
    if (controller == nullptr) return;
    controller->SetBottomTextureFinal(fillTexture.get());
    controller->SetSideTextureFinal(fillTexture.get());
}

Engine::Routine ConcreteTool::Finish() {
    // Input and simulation stop first, so neither keeps working while the fill draws over the
    // fluid texture.
    if (auto* tool = InteractionTool.Get()) tool->SetEnabled(false);
    if (::FluidSimulation* fluid = FluidSimulation.Get()) fluid->SetEnabled(false);
    if (fillTween.IsActive()) fillTween.Kill();
    // The setter holds a Ref and looks it up at each step, so a step after the tool is gone does
    // nothing.
    const Engine::Ref<ConcreteTool> self(this);
    fillTween = Engine::TweenManager::Get()
                    .To<float>(
                        Engine::Ref<Engine::Object>(this), [] { return 0.0f; },
                        [self](float v) {
                            if (ConcreteTool* t = self.Get()) t->Fill(v);
                        },
                        1.0f, FillTime)
                    .SetEase(FillEase);
    // A local copy, since a restart followed by another Finish would replace the member; this
    // routine must judge its own tween.
    const Engine::Tween tween = fillTween;
    co_await Engine::WaitForCompletion(tween);
    // A restart killed the fill: the next play starts from bare earth.
    if (!tween.IsComplete()) co_return;
    ShowFinal();
}

// Needs the controller set beforehand: without one the textures are filled but ShowFinal returns
// without applying them.
void ConcreteTool::Skip() {
    Fill(1.0f);
    ShowFinal();
}

void ConcreteTool::Restart() {
    // Killed before the clearing, or its next step would paint concrete back onto the emptied
    // textures.
    if (fillTween.IsActive()) fillTween.Kill();
    if (::FluidSimulation* fluid = FluidSimulation.Get()) fluid->Restart();
    if (fillTexture && clearMaterial) Engine::Graphics::Blit(nullptr, *fillTexture, *clearMaterial);
    // Cells and flag are reset together: old cells would let the first new hit complete the pour,
    // and an old flag would keep OnComplete from firing again.
    filledParts.clear();
    completed = false;
}
