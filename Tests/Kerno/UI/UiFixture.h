#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/InputScript.h"
#include "Engine/Input/InputScriptPlayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace KernoTests {

// The Kerno services at 60 frames a second on a 1080 x 1920 screen with their event system, and helpers
// that build UI elements by their centre and size and tap the screen through the input service.
class UiFixture : public KernoServicesFixture {
protected:
    UiFixture() : KernoServicesFixture(1.0 / 60.0) {
        Boot();  // the safe-area input brings the event system
        Step();
        haptics->ClearFelt();
    }

    static Engine::Canvas* MakeCanvas(const std::string& name, int order = 0) {
        auto* o = Engine::SceneObject::Create(name);
        o->AddComponent<Engine::RectTransform>();
        auto* c = o->AddComponent<Engine::Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A child element with centre anchors, at `pos` from the parent's centre.
    static Engine::SceneObject* MakeElement(Engine::SceneObject* parent, const std::string& name, glm::vec2 pos = {0, 0},
                                            glm::vec2 size = {100, 100}, bool image = false) {
        auto* o = Engine::SceneObject::Create(name, parent);
        auto* rt = o->AddComponent<Engine::RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        if (image) o->AddComponent<Engine::Image>();
        return o;
    }
    // Taps at a screen point and lets a few frames pass.
    void TapAt(glm::vec2 at) {
        Engine::InputScript script;
        script.Tap(at);
        Engine::InputScriptPlayer player(runtime->GetService<Engine::Input>(), script);
        Step(script.FrameCount() + 2);
    }
    void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }
    int FeltCount(Engine::HapticPattern pattern) const {
        int n = 0;
        for (const auto& f : haptics->GetFelt()) n += (!f.vibration && f.pattern == pattern) ? 1 : 0;
        return n;
    }
};

}  // namespace KernoTests
