/*
 * Reports pointer presses and releases that land inside the safe area. MouseDown and MouseUp fetch
 * this frame's event from the input service and hand it to Answer, which tests the panel's
 * rectangle first and the UI second. Setup builds the object, canvas and panel that Answer relies
 * on, and Get falls back to Setup when the instance is gone.
 */
#include "Kerno/SafeArea/SafeAreaInput.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/UI/StandaloneInputModule.h"
#include "Kerno/SafeArea/SafeAreaPanel.h"

namespace Ombrix::Kerno::SafeArea {

namespace {

// Initialising this constant registers the hook as a side effect; the comma expression supplies
// the value true.
const bool kSafeAreaInputRegistered = (Engine::Runtime::RegisterStartupHook("SafeAreaInput", [] { SafeAreaInput::Setup(); }), true);

bool AnyEventSystem() {
    for (Engine::Scene* scene : Engine::Runtime::Current().GetScenes().GetLoadedScenes()) {
        if (!scene->FindAll<Engine::EventSystem>().empty()) return true;
    }
    return false;
}

}  // namespace

SafeAreaInput* SafeAreaInput::Setup() {
    // Read before the create call, because afterwards an instance exists either way. Without it
    // each Setup call would add another canvas and panel.
    const bool existed = Instance() != nullptr;
    SafeAreaInput* input = CreateIfDoesntExist(false);
    if (!existed) {
        Engine::SceneObject* object = input->GetSceneObject();
        object->AddComponent<Engine::Canvas>()->renderMode = Engine::CanvasRenderMode::ScreenSpaceOverlay;
        // The canvas drives its own rectangle, so the panel is a full-screen child of it.
        Engine::SceneObject* panel = Engine::SceneObject::Create("SafeArea", object);
        auto* rect = Engine::RectTransform::Ensure(panel);
        rect->Stretch();
        rect->SetPivot(glm::vec2(0.5f));
        panel->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        panel->AddComponent<SafeAreaPanel>();
        input->SafeArea = rect;
    }
    // Kept outside the block above, so a call that finds the instance alive still adds an event
    // system when the loaded scenes have none.
    if (!AnyEventSystem()) {
        Engine::SceneObject* es = Engine::SceneObject::Create("EventSystem");
        es->AddComponent<Engine::EventSystem>();
        es->AddComponent<Engine::StandaloneInputModule>();
    }
    return input;
}

SafeAreaInput& SafeAreaInput::Get() {
    if (SafeAreaInput* existing = Instance()) return *existing;
    return *Setup();
}

bool SafeAreaInput::Answer(bool happened, bool notOverUI) const {
    if (!happened) return false;
    const auto& input = Engine::Runtime::Current().GetService<Engine::Input>();
    const glm::vec2 at = input.GetPointerPosition();
    bool inside;
    if (Engine::RectTransform* rect = SafeArea.Get()) {
        // Fitted again right before the test, since the safe area may have changed after the
        // panel's last update.
        if (auto* panel = rect->GetComponent<SafeAreaPanel>()) panel->Fit();
        inside = Engine::RectTransformUtility::RectangleContainsScreenPoint(*rect, at, nullptr);
    } else {
        // Without a live panel rectangle the input service's own safe area decides.
        inside = input.GetSafeArea().Contains(at);
    }
    // A point outside gives false whatever notOverUI says, and a point inside gives true at once
    // when the UI does not matter.
    if (!inside || !notOverUI) return inside;
    const Engine::EventSystem* es = Engine::EventSystem::Current();
    // With no current event system the pointer counts as not over UI.
    return !(es && es->IsPointerOverUI(fingerId));
}

bool SafeAreaInput::MouseDown(bool notOverUI) const {
    return Answer(Engine::Runtime::Current().GetService<Engine::Input>().GetPointerDown(), notOverUI);
}

bool SafeAreaInput::MouseUp(bool notOverUI) const {
    return Answer(Engine::Runtime::Current().GetService<Engine::Input>().GetPointerUp(), notOverUI);
}

glm::vec3 SafeAreaInput::MousePosition() const {
    const glm::vec2 p = Engine::Runtime::Current().GetService<Engine::Input>().GetPointerPosition();
    return {p.x, p.y, 0.0f};
}

}  // namespace Ombrix::Kerno::SafeArea

ENGINE_CONTENT_TYPE(Ombrix::Kerno::SafeArea::SafeAreaInput) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::SafeArea::SafeAreaInput>>()
        .Field("SafeArea", &Ombrix::Kerno::SafeArea::SafeAreaInput::SafeArea)
        .Field("fingerId", &Ombrix::Kerno::SafeArea::SafeAreaInput::fingerId);
}
