/*
 * Flashes the whole screen with a colour: fade in, stay, fade out. A startup hook creates the
 * single instance, which uses the canvas set in content or builds one modelled on the active
 * scene's. Flash() builds the tween sequence and returns it, while FlashIn() starts or joins a
 * flash and returns a wait that ends at its peak. Both rely on `sequence`, isFlashing and
 * isFlashingIn, which EndFlash() resets whenever the sequence is killed.
 */
#include "Corvel/UI/FlashEffect.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/PropertyTweens.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/GeneralUtils.h"

namespace Ombrix::Corvel::UI {
namespace {

// The constant exists only for its initialiser, which registers the hook during static
// initialisation; the comma expression then yields true.
[[maybe_unused]] const bool kCreateFlash =
    (Engine::Runtime::RegisterStartupHook("FlashEffect", [] { FlashEffect::CreateIfDoesntExist(true); }), true);

Engine::Color WithAlpha(Engine::Color c, float a) {
    c.a = a;
    return c;
}

}  // namespace

// Valid only after OnCreate(), which creates defaults_ when no settings asset is found.
const FlashEffectSettings& FlashEffect::Global() const {
    if (const FlashEffectSettings* s = settings.Get()) return *s;
    return *defaults_;
}

void FlashEffect::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A second instance stops here, before it loads settings or builds a canvas of its own.
    if (IsDuplicate()) return;
    settings = FlashEffectSettings::GlobalInstance();
    if (!settings) {
        Engine::Log::Warning("FlashEffectSettings asset not found; using the defaults", this);
        defaults_ = std::make_shared<FlashEffectSettings>();
    }
    if (!canvas) BuildCanvas();
    if (Engine::Canvas* c = canvas.Get()) c->sortingOrder = kSortingOrder;
}

void FlashEffect::BuildCanvas() {
    Engine::SceneObject* source = nullptr;
    Engine::Scene* scene = &Engine::Runtime::Current().GetScenes().GetActiveScene();
    // Takes the first root object that has both a canvas and a scaler, so that the copy scales
    // like the scene's own UI.
    for (std::size_t i = 0; scene != nullptr && i < scene->GetRootCount() && source == nullptr; ++i) {
        Engine::SceneObject* root = scene->GetRoot(i);
        if (root != nullptr && root->GetComponent<Engine::CanvasScaler>() != nullptr && root->GetComponent<Engine::Canvas>() != nullptr) source = root;
    }
    if (source == nullptr) return;  // flashes then only keep their timing
    Engine::SceneObject* canvasObject = Engine::SceneObject::Create("Canvas", GetSceneObject());
    Engine::SceneObject* flashObject = Engine::SceneObject::Create("Flash Effect", canvasObject);
    canvasObject->AddComponent<Engine::RectTransform>();
    canvas = Kerno::GeneralUtils::CopyComponent<Engine::Canvas>(*source->GetComponent<Engine::Canvas>(), *canvasObject);
    Kerno::GeneralUtils::CopyComponent<Engine::CanvasScaler>(*source->GetComponent<Engine::CanvasScaler>(), *canvasObject);
    auto* rect = flashObject->AddComponent<Engine::RectTransform>();
    // Anchors from corner to corner with a zero size delta stretch the image over the whole canvas
    // at any size.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    flashEffectImage = flashObject->AddComponent<Engine::Image>();
    // The image covers everything, so it must not catch the clicks meant for the UI beneath.
    flashEffectImage->raycastTarget = false;
}

void FlashEffect::OnStart() {
    // The canvas is enabled only while a flash runs.
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
}

// The shorter overloads fill in what is missing from Global() and end in the four-argument one.
Engine::Tween FlashEffect::Flash() { return Flash(Global()); }
Engine::Tween FlashEffect::Flash(const FlashEffectSettings& s) { return Flash(s.InDuration(), s.StayDuration(), s.OutDuration(), s.Color()); }
Engine::Tween FlashEffect::Flash(float in, float stay, float out) { return Flash(in, stay, out, Global().Color()); }

Engine::Tween FlashEffect::Flash(float in, float stay, float out, const Engine::Color& color) {
    // A flash already running is returned as it is, and the new durations and colour are ignored.
    if (sequence.IsActive() && isFlashing) return sequence;
    isFlashing = true;
    isFlashingIn = true;
    Engine::Ref<FlashEffect> self(this);
    Engine::Sequence s = Engine::TweenManager::Get().CreateSequence();
    s.SetTarget(Engine::Ref<Engine::Object>(this));
    Engine::Image* image = flashEffectImage.Get();
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
    if (image != nullptr) {
        // Starts from the same colour at alpha 0, so only the alpha moves; the colour's own alpha
        // is the peak.
        image->SetColor(WithAlpha(color, 0.0f));
        s.Append(Engine::PropertyTweens::ImageColor(*image, color, in));
    } else {
        // Without an image, intervals of the same length stand in for the fades, so waiting
        // callers keep their timing.
        s.AppendInterval(in);
    }
    // Marks the peak. With in 0.1, stay 0.2 and out 0.3, the flag clears at 0.1, the fade-out
    // begins at 0.3 and the flash ends at 0.6.
    s.AppendCallback([self] {
        if (FlashEffect* f = self.Get()) f->isFlashingIn = false;
    });
    s.AppendInterval(stay);
    if (image != nullptr) s.Append(Engine::PropertyTweens::ImageColor(*image, WithAlpha(color, 0.0f), out));
    else s.AppendInterval(out);
    // Hooked to the kill rather than to completion, so a flash stopped early also hides the canvas
    // and clears the flags.
    s.OnKill([self] {
        if (FlashEffect* f = self.Get()) f->EndFlash();
    });
    sequence = s;
    return sequence;
}

void FlashEffect::EndFlash() {
    if (Engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    isFlashing = false;
    isFlashingIn = false;
}

// The wait also ends if the flash is killed, since EndFlash() clears the flag, or if the effect
// object is gone.
Engine::WaitWhile FlashEffect::WaitForPeak() {
    Engine::Ref<FlashEffect> self(this);
    return Engine::WaitWhile([self] {
        const FlashEffect* f = self.Get();
        return f != nullptr && f->isFlashingIn;
    });
}

Engine::WaitWhile FlashEffect::FlashIn() { return FlashIn(Global()); }
Engine::WaitWhile FlashEffect::FlashIn(const FlashEffectSettings& s) { return FlashIn(s.InDuration(), s.StayDuration(), s.OutDuration(), s.Color()); }
Engine::WaitWhile FlashEffect::FlashIn(float in, float stay, float out) { return FlashIn(in, stay, out, Global().Color()); }

Engine::WaitWhile FlashEffect::FlashIn(float in, float stay, float out, const Engine::Color& color) {
    // Three cases: a flash still fading in is joined and the arguments are ignored, one past its
    // peak is replaced, and with none running a new one starts.
    const bool running = sequence.IsActive() && isFlashing;
    if (running && !isFlashingIn) {
        // Past its peak: start again from transparent.
        sequence.Kill();
        // The old sequence has to be killed first, or the guard in Flash() would hand it back
        // instead of starting over.
        Flash(in, stay, out, color);
    } else if (!running) {
        Flash(in, stay, out, color);
    }
    return WaitForPeak();
}

}  // namespace Ombrix::Corvel::UI

using Ombrix::Corvel::UI::FlashEffect;

// Both references are content fields; when `canvas` is set there, OnCreate() builds nothing and
// uses the image given with it.
ENGINE_CONTENT_TYPE(FlashEffect) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<FlashEffect>>()
        .Field("canvas", &FlashEffect::canvas)
        .Field("flashEffectImage", &FlashEffect::flashEffectImage);
}
