/*
 * Declares a popup whose content travels in a builder and whose buttons call back into stored
 * functions. The builder holds plain data until its Show hands it to the singleton, so it can be
 * prepared without the popup being present.
 */
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Kerno/SingletonBehaviour.h"
#include "Kerno/UI/Popup.h"

namespace Ombrix::Kerno::UI {

// A ready-made yes/no popup, filled through a builder: a button shows exactly when it has a text.
class ConfirmationPopup : public SingletonBehaviour<ConfirmationPopup> {
public:
    struct Builder {
        std::string Message;
        bool IsCancelable = true;
        // Unset means no button, which differs from an empty text. SetPositiveButton sets text and
        // action together; the negative pair works alike.
        std::optional<std::string> PositiveButtonText;
        std::optional<std::string> NegativeButtonText;
        std::function<void()> PositiveButtonAction;
        std::function<void()> NegativeButtonAction;

        Builder& SetMessage(std::string message);
        Builder& SetCancelable(bool isCancelable);
        Builder& SetPositiveButton(std::string text, std::function<void()> action);
        Builder& SetNegativeButton(std::string text, std::function<void()> action);
        void Show();
    };

    Engine::Ref<Engine::Text> MessageText;
    Engine::Ref<Engine::Button> PositiveButton;
    Engine::Ref<Engine::Button> NegativeButton;

    void Show(const Builder& builder);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnPositive();
    void OnNegative();

    Engine::Ref<Popup> popup;
    // Labels looked up once in OnCreate and reused by each Show; null when the button or its text
    // is missing.
    Engine::Ref<Engine::Text> positiveButtonText;
    Engine::Ref<Engine::Text> negativeButtonText;
    // Replaced on each Show and kept after the popup hides.
    std::function<void()> positiveAction;
    std::function<void()> negativeAction;
};

}  // namespace Ombrix::Kerno::UI
