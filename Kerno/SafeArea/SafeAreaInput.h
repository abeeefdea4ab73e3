#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::SafeArea {

// The construction tools' view of the finger: pressed or released this frame inside the safe
// area (and, when asked, not on a UI element), and where it is. Created before the first scene
// (not persistent) with an overlay canvas holding the safe-area panel; made again on first use
// after a scene change destroyed it.
class SafeAreaInput : public SingletonBehaviour<SafeAreaInput> {
public:
    // The full-screen panel kept fitted to the safe area.
    Engine::Ref<Engine::RectTransform> SafeArea;
    // The pointer used for the over-UI test.
    std::int32_t fingerId = 0;

    // The start step: the instance, created with its canvas and panel if it does not exist, and
    // an event system when the loaded scenes have none.
    static SafeAreaInput* Setup();
    // The instance; after a scene change destroyed it, made again by Setup(). Tools read input
    // through this.
    static SafeAreaInput& Get();

    // True only in the frame the primary pointer went down inside the safe area; with notOverUI
    // it must also not be over a UI element.
    bool MouseDown(bool notOverUI) const;
    // The same for the frame the primary pointer was released.
    bool MouseUp(bool notOverUI) const;
    // The primary pointer in screen pixels (y up), z = 0.
    glm::vec3 MousePosition() const;

private:
    bool Answer(bool happened, bool notOverUI) const;
};

}  // namespace Ombrix::Kerno::SafeArea
