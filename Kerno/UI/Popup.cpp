/*
 * Routes the public Show and Hide through the PopupManager, which calls back into InternalShow and
 * InternalHide to toggle the canvas and raise the events. OnCreate checks both references and
 * records the result in valid_; while that is false, showing, hiding and stretching do nothing.
 * Background clicks arrive through a listener that SetAutoDispose attaches or removes.
 */
#include "Kerno/UI/Popup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/PointerClickListener.h"
#include "Engine/UI/RectTransform.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Kerno/UI/PopupManager.h"

namespace Ombrix::Kerno::UI {
namespace {

// Anchors on the parent's opposite corners with a zero size delta make the rect exactly as large
// as its parent, whatever that size is. Objects without a RectTransform are left alone.
void StretchToFullScreen(Engine::SceneObject* object) {
    Engine::RectTransform* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    if (rect == nullptr) return;
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    rect->GetTransform()->SetLocalScale(glm::vec3(1.0f));
}

}  // namespace

void Popup::OnCreate() {
    if (!Canvas) Engine::Log::Error("Popup: field 'Canvas' is not set; the popup stays inert", this);
    if (!BackgroundImage) Engine::Log::Error("Popup: field 'BackgroundImage' is not set; the popup stays inert", this);
    valid_ = Canvas && BackgroundImage;
    if (!valid_) return;
    SetAutoDispose(Settings()->AutoDispose());
    Engine::Image* background = BackgroundImage.Get();
    // The image has to take part in raycasts, or clicks on it would not reach the listener on its
    // object.
    background->raycastTarget = true;
    background->SetColor(Settings()->BackgroundColor());
    // The shown flag starts out true so that this call gets past the guard in InternalHide. It
    // turns the canvas off and also raises OnHide once during creation.
    InternalHide();
}

void Popup::OnStart() {
    if (!valid_) return;
    StretchToFullScreen(GetSceneObject());
    StretchToFullScreen(Canvas->GetSceneObject());
    StretchToFullScreen(BackgroundImage->GetSceneObject());
}

void Popup::Show() {
    if (valid_) PopupManager::Instance().Show(this);
}

void Popup::Hide() {
    if (valid_) PopupManager::Instance().Hide(this);
}

void Popup::InternalShow() {
    if (shown || !valid_) return;
    // Set before the event is raised, so a listener that asks IsShown() gets the new state and one
    // that shows the popup again stops at the guard.
    shown = true;
    Canvas->SetEnabled(true);
    OnShow.Invoke();
}

void Popup::InternalHide() {
    if (!shown || !valid_) return;
    shown = false;
    Canvas->SetEnabled(false);
    OnHide.Invoke();
}

void Popup::SetAutoDispose(bool autoDispose) {
    Engine::Image* background = BackgroundImage.Get();
    if (background == nullptr) return;
    Engine::SceneObject* object = background->GetSceneObject();
    auto* listener = object->GetComponent<Engine::PointerClickListener>();
    if (listener == nullptr) listener = object->AddComponent<Engine::PointerClickListener>();
    if (autoDispose) {
        // A nonzero id marks the click listener as attached, so repeated calls with true add it
        // once. Switching off zeroes the id, which lets a later call attach it again.
        if (backgroundListener_ == 0) backgroundListener_ = listener->OnClick.AddListener([this](const auto&) { OnBackgroundClick(); }, this);
    } else {
        listener->OnClick.RemoveListeners(this);
        backgroundListener_ = 0;
    }
}

void Popup::OnBackgroundClick() {
    Hide();
    if (Haptics::HapticsManager* haptics = Haptics::HapticsManager::Instance()) haptics->Play(Settings()->AutoDisposeHaptic());
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::Popup;

ENGINE_CONTENT_TYPE(Popup) {
    type.Base<Ombrix::Kerno::SettingsAwareBehaviour<Ombrix::Kerno::UI::PopupSettings>>()
        .Field("Canvas", &Popup::Canvas)
        .Field("BackgroundImage", &Popup::BackgroundImage)
        .Field("OnShow", &Popup::OnShow)
        .Field("OnHide", &Popup::OnHide)
        .Method("Show", &Popup::Show)
        .Method("Hide", &Popup::Hide);
}
