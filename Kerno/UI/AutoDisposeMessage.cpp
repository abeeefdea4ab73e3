/*
 * Shows a single line of text that rises and fades, driven by one tween sequence. Creation
 * resolves the settings, checks the wired components and records the resting position; starting
 * hides the canvas until a message comes. Each show then kills the previous sequence, resets
 * position and alpha, and builds a new one from the settings. Everything after creation depends on
 * the validity flag set there.
 */
#include "Kerno/UI/AutoDisposeMessage.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenManager.h"

namespace Ombrix::Kerno::UI {

// Usable only after OnCreate, which either finds the asset or fills defaults_.
const AutoDisposeMessageSettings& AutoDisposeMessage::Settings() const {
    if (const AutoDisposeMessageSettings* s = settings.Get()) return *s;
    return *defaults_;
}

void AutoDisposeMessage::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate stops before touching the canvas or the settings; its valid_ stays false, so
    // OnStart and Show do nothing on it.
    if (IsDuplicate()) return;
    settings = AutoDisposeMessageSettings::GlobalInstance();
    if (!settings) {
        Engine::Log::Warning("AutoDisposeMessageSettings asset not found; using the defaults", this);
        defaults_ = std::make_shared<AutoDisposeMessageSettings>();
    }
    rectTransform = GetComponent<Engine::RectTransform>();
    valid_ = true;
    // The loop runs through all four fields instead of stopping at the first gap, so one run logs
    // each missing reference.
    for (const auto& [ok, field] : {std::pair{bool(messageText), "messageText"}, std::pair{bool(canvas), "canvas"},
                                    std::pair{bool(canvasGroup), "canvasGroup"}, std::pair{bool(rectTransform), "rectTransform"}}) {
        if (ok) continue;
        Engine::Log::Error(std::string("AutoDisposeMessage: field '") + field + "' is not set; messages do not show", this);
        valid_ = false;
    }
    if (!valid_) return;
    canvas->overrideSorting = true;
    canvas->sortingOrder = Settings().SortingOrder();
    // Recorded before any message moves the rect; Restart and the end point of the drift are both
    // measured from it.
    const glm::vec2 p = rectTransform->GetAnchoredPosition();
    initialPosition = {p.x, p.y, 0.0f};
}

void AutoDisposeMessage::OnStart() {
    if (valid_) canvas->SetEnabled(false);
}

void AutoDisposeMessage::Restart() {
    if (Engine::RectTransform* rect = rectTransform.Get()) rect->SetAnchoredPosition({initialPosition.x, initialPosition.y});
}

void AutoDisposeMessage::Show(const std::string& msg) {
    if (!valid_) return;
    // One sequence at a time writes the position and alpha.
    sequence_.Kill();
    canvas->SetEnabled(true);
    messageText->text = msg;
    Restart();
    canvasGroup->alpha = 1.0f;
    const AutoDisposeMessageSettings& s = Settings();
    Engine::Ref<AutoDisposeMessage> self(this);
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    sequence.SetTarget(Engine::Ref<Engine::Object>(this));
    // Repeats the reset at the moment the sequence begins to play. The callback goes through a Ref
    // and does nothing when that yields null.
    sequence.OnStart([self] {
        if (AutoDisposeMessage* m = self.Get()) {
            m->Restart();
            m->canvasGroup->alpha = 1.0f;
        }
    });
    // The target is absolute: a resting y of 40 with a shift of 100 ends at 140. Join runs the
    // fade alongside the move, not after it.
    sequence.Append(Engine::PropertyTweens::AnchoredPositionY(*rectTransform, initialPosition.y + s.PosYShift(), s.MoveDuration()));
    sequence.Join(Engine::PropertyTweens::CanvasGroupFade(*canvasGroup, 0.0f, s.FadeDuration()));
    sequence_ = sequence;
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::AutoDisposeMessage;

ENGINE_CONTENT_TYPE(AutoDisposeMessage) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<AutoDisposeMessage>>()
        .Field("messageText", &AutoDisposeMessage::messageText)
        .Field("canvas", &AutoDisposeMessage::canvas)
        .Field("canvasGroup", &AutoDisposeMessage::canvasGroup);
}
