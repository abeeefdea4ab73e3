#pragma once
#include <memory>
#include <set>
#include <utility>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Corvel/InteractionTool/InteractionToolController.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Physics/RaycastHit.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/Tween.h"
#include "Kerno/BB/StoredBehaviour.h"
#include "Scripts/Concrete/ConcreteToolSettings.h"
#include "Scripts/Concrete/ToolIntensityData.h"

class ConcreteController;
class FluidSimulation;
class ParticleCollider;

// Pours concrete: every poured particle that lands on the floor splashes colour and an impulse
// into the fluid and marks its coverage cell; past the completion share it reports once. On
// leaving, a fill turns floor and walls into finished concrete. It runs only while enabled.
class ConcreteTool : public Ombrix::Kerno::BB::StoredBehaviour {
public:
    static constexpr int kFillTextureSize = 128;
    static constexpr int kFillScratchSize = 256;

    Engine::Ref<Ombrix::Corvel::InteractionTool::InteractionTool> InteractionTool;
    Engine::Ref<Ombrix::Corvel::InteractionTool::InteractionToolController> InteractionToolController;
    Engine::Ref<::ParticleCollider> ParticleCollider;
    Engine::Ref<::FluidSimulation> FluidSimulation;
    int PoolLayer = 0;
    Engine::Color ConcreteColor{0.62f, 0.62f, 0.64f, 1.0f};
    int AutocompleteResolution = 16;
    float AutoCompleteProgress = 0.8f;
    const Engine::Shader* ClearShader = nullptr;
    const Engine::Shader* FillShader = nullptr;
    float FillTime = 1.0f;
    Engine::Ease FillEase = Engine::Ease::Linear;
    ::ToolIntensityData ToolIntensityData;
    Engine::Event<> OnConcretePut;
    Engine::Event<> OnComplete;

    void SetConcreteController(ConcreteController* controller);
    Engine::Routine Finish();
    void Skip();
    void Restart();
    float GetProgress() const;
    void Fill(float fill);

    void OnStartInteraction();
    void OnInteract(const Engine::RaycastHit& hit);
    void OnStopInteraction();

    bool IsCompleted() const { return completed; }
    std::size_t FilledCellCount() const { return filledParts.size(); }
    Engine::RenderTexture* FillTexture() const { return fillTexture.get(); }
    ConcreteController* GetConcreteController() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Values pouring cannot work with: one error each, then the defaults.
    void ValidateSettings();
    void CreateMaterial();
    void ReleaseMaterial();
    void ShowFinal();
    void SetPouring(bool on);

    Engine::Ref<::ConcreteController> concreteController;
    std::unique_ptr<Engine::Material> clearMaterial;
    std::unique_ptr<Engine::Material> fillMaterial;
    std::unique_ptr<Engine::RenderTexture> fillTexture;
    std::set<std::pair<int, int>> filledParts;
    bool completed = false;
    bool listening = false;
    const ConcreteToolSettings* settings = nullptr;
    Engine::Tween fillTween;
};
