// One frame of the interaction tool during a drag over a 64x64-quad grid mesh collider (plane
// projection, the interaction ray, timing, events), against one ray cast into the same grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "Corvel/InteractionTool/InteractionTool.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Camera.h"

namespace {

void BM_InteractionToolFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    auto* cam = Engine::SceneObject::Create("Main Camera");
    cam->SetTag(Engine::Camera::kMainCameraTag);
    cam->AddComponent<Engine::Camera>();
    cam->GetTransform()->SetPosition({0.0f, 8.0f, 0.0f});
    cam->GetTransform()->SetRotation(Engine::Rotation::Euler(90.0f, 0.0f, 0.0f));
    auto* ground = Engine::SceneObject::Create("Ground");
    ground->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::MeshBuilder::Grid(64, 64, {10, 10}));
    ground->AddComponent<Engine::MeshCollider>();
    auto* object = Engine::SceneObject::Create("Tool");
    object->SetActive(false);
    auto* tool = object->AddComponent<Ombrix::Corvel::InteractionTool::InteractionTool>();
    tool->useCustomToolBehaviourSettings = true;
    tool->interactionToolSettings = std::make_shared<Ombrix::Corvel::InteractionTool::InteractionToolBehaviourSettings>();
    object->SetActive(true);
    auto& input = runtime.GetService<Engine::Input>();
    const glm::vec2 centre = glm::vec2(Engine::Camera::GetScreenSize()) * 0.5f;
    input.QueueEvent({Engine::PointerEventType::Down, 0, centre});
    runtime.Step();
    int i = 0;
    for (auto _ : state) {
        // The finger wanders over the grid; the tool's update is what is measured.
        input.QueueEvent({Engine::PointerEventType::Move, 0, centre + glm::vec2(static_cast<float>(i++ % 200) - 100.0f, 0.0f)});
        input.RunStage(Engine::FrameStage::Input);
        tool->Tick();
    }
    state.counters["interacting"] = tool->IsInteracting() ? 1 : 0;
}
BENCHMARK(BM_InteractionToolFrame);

}  // namespace
