#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UICanvasSystem.h"

namespace UiTest {

// A 1000 x 2000 screen with helpers to build UI elements by their screen rectangles.
struct Scene {
    Engine::Runtime runtime;
    Engine::Input& input = runtime.GetService<Engine::Input>();
    Engine::UICanvasSystem& ui = (input.SetScreenSize({1000, 2000}), runtime.GetService<Engine::UICanvasSystem>());

    Engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* o = Engine::SceneObject::Create(name);
        auto* c = o->AddComponent<Engine::Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A child element with centre anchors and pivot, at `pos` from the parent's centre.
    Engine::SceneObject* MakeElement(Engine::SceneObject* parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                                     bool image = false) {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (image) o->AddComponent<Engine::Image>();
        return o;
    }
    std::string TopAt(glm::vec2 p) {
        auto hits = ui.Raycast(p);
        return hits.empty() ? "none" : hits.front().graphic->GetSceneObject()->GetName();
    }
};

}  // namespace UiTest
