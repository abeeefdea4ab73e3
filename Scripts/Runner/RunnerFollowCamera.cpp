/*
 * Places its object relative to the current level's runner, looked up anew on each call so that a
 * change of level needs no rewiring.
 */
#include "Scripts/Runner/RunnerFollowCamera.h"

#include "Corvel/Runner/RunnerController.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/LidoroLevelController.h"

ENGINE_CONTENT_TYPE(RunnerFollowCamera) {
    type.Base<Engine::Component>().Field("Offset", &RunnerFollowCamera::Offset).Field("SidewaysShare", &RunnerFollowCamera::SidewaysShare);
}

void RunnerFollowCamera::OnAfterUpdates() {
    LidoroLevelController* controller = LidoroLevelController::Instance();
    const auto* runner = controller ? controller->GetLevelBlackboard().Get<Ombrix::Corvel::Runner::RunnerController>() : nullptr;
    if (runner == nullptr) return;
    const glm::vec3 p = runner->GetTransform()->GetPosition();
    // Runner at (2, 0, 10), share 0.5 and offset (0, 4.5, -7) give (1, 4.5, 3).
    GetTransform()->SetPosition(glm::vec3(p.x * SidewaysShare, p.y, p.z) + Offset);
}
