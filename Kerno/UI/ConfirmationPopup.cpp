/*
 * Fills and shows the one confirmation popup of the scene. A caller collects text, buttons and
 * actions in a builder, whose Show finds the singleton and passes itself on. The popup copies the
 * actions, sets the texts and opens the Popup component on its own object. A click later runs the
 * stored action and hides the popup.
 */
#include "Kerno/UI/ConfirmationPopup.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

namespace Ombrix::Kerno::UI {
namespace {

Engine::Text* TextUnder(Engine::Button* button) {
    return button ? button->GetSceneObject()->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

// A button without a value is hidden, as is one with no text component to write to. An empty
// string still counts as a value, so that button shows with a blank label.
void Fill(Engine::Button* button, Engine::Text* text, const std::optional<std::string>& value) {
    if (button == nullptr) return;
    if (text != nullptr && value) text->text = *value;
    button->GetSceneObject()->SetActive(value.has_value() && text != nullptr);
}

}  // namespace

ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetMessage(std::string message) {
    Message = std::move(message);
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetCancelable(bool isCancelable) {
    IsCancelable = isCancelable;
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetPositiveButton(std::string text, std::function<void()> action) {
    PositiveButtonText = std::move(text);
    PositiveButtonAction = std::move(action);
    return *this;
}
ConfirmationPopup::Builder& ConfirmationPopup::Builder::SetNegativeButton(std::string text, std::function<void()> action) {
    NegativeButtonText = std::move(text);
    NegativeButtonAction = std::move(action);
    return *this;
}
// Without an instance nothing is shown and no action runs; the error carries the message so the
// lost popup can be traced.
void ConfirmationPopup::Builder::Show() {
    if (ConfirmationPopup* instance = ConfirmationPopup::Instance()) {
        instance->Show(*this);
    } else {
        Engine::Log::Error("ConfirmationPopup: no confirmation popup in the scene to show '" + Message + "'");
    }
}

void ConfirmationPopup::OnCreate() {
    SingletonBehaviour::OnCreate();
    if (IsDuplicate()) return;
    popup = GetComponent<Popup>();
    if (!popup) Engine::Log::Error("ConfirmationPopup: field 'popup' has no Popup on the object", this);
    positiveButtonText = TextUnder(PositiveButton.Get());
    negativeButtonText = TextUnder(NegativeButton.Get());
    // Registered with this component as owner, which lets OnDestroy remove the listeners without
    // keeping their ids.
    if (Engine::Button* b = PositiveButton.Get()) b->OnClick.AddListener([this] { OnPositive(); }, this);
    if (Engine::Button* b = NegativeButton.Get()) b->OnClick.AddListener([this] { OnNegative(); }, this);
}

// Hidden at start rather than in OnCreate, so the popup waits closed until Show is called.
void ConfirmationPopup::OnStart() {
    if (Popup* p = popup.Get()) p->Hide();
}

void ConfirmationPopup::OnDestroy() {
    if (Engine::Button* b = PositiveButton.Get()) b->OnClick.RemoveListeners(this);
    if (Engine::Button* b = NegativeButton.Get()) b->OnClick.RemoveListeners(this);
}

// Takes copies of the actions, so the builder may be a temporary. Both are overwritten even when
// empty, which keeps a previous popup's action from running on this one's click. The content is
// set before the popup opens.
void ConfirmationPopup::Show(const Builder& builder) {
    if (Engine::Text* text = MessageText.Get()) text->text = builder.Message;
    positiveAction = builder.PositiveButtonAction;
    negativeAction = builder.NegativeButtonAction;
    Fill(PositiveButton.Get(), positiveButtonText.Get(), builder.PositiveButtonText);
    Fill(NegativeButton.Get(), negativeButtonText.Get(), builder.NegativeButtonText);
    if (Popup* p = popup.Get()) {
        p->SetAutoDispose(builder.IsCancelable);
        p->Show();
    }
}

// The action is optional: a button given only a text just closes the popup.
void ConfirmationPopup::OnPositive() {
    if (positiveAction) positiveAction();
    if (Popup* p = popup.Get()) p->Hide();
}

void ConfirmationPopup::OnNegative() {
    if (negativeAction) negativeAction();
    if (Popup* p = popup.Get()) p->Hide();
}

}  // namespace Ombrix::Kerno::UI

using Ombrix::Kerno::UI::ConfirmationPopup;

ENGINE_CONTENT_TYPE(ConfirmationPopup) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<ConfirmationPopup>>()
        .Field("MessageText", &ConfirmationPopup::MessageText)
        .Field("PositiveButton", &ConfirmationPopup::PositiveButton)
        .Field("NegativeButton", &ConfirmationPopup::NegativeButton);
}
