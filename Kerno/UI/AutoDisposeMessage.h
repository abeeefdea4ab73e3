#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Kerno/SingletonBehaviour.h"
#include "Kerno/UI/AutoDisposeMessageSettings.h"

namespace Ombrix::Kerno::UI {

// One line of text that shows, drifts up and fades out by itself ("Locked!", "AD not ready").
// A new message replaces a drifting one and starts again from the bottom.
class AutoDisposeMessage : public SingletonBehaviour<AutoDisposeMessage> {
public:
    Engine::Ref<Engine::Text> messageText;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Show(const std::string& msg);
    // Back to the starting position.
    void Restart();
    const Engine::Tween& GetSequence() const { return sequence_; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const AutoDisposeMessageSettings& Settings() const;

    Engine::Ref<AutoDisposeMessageSettings> settings;
    std::shared_ptr<AutoDisposeMessageSettings> defaults_;
    Engine::Ref<Engine::RectTransform> rectTransform;
    glm::vec3 initialPosition{0.0f};
    Engine::Tween sequence_;
    bool valid_ = false;
};

}  // namespace Ombrix::Kerno::UI
