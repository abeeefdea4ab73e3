/*
 * Subscribes to the Button of the Dugme on the same object and passes each press to the
 * AnalyticsManager. The subscription is made in OnCreate and removed in OnDestroy, so it does not
 * follow enabling and disabling.
 */
#include "Corvel/Analytics/DugmeAnalytics.h"

#include "Corvel/Analytics/AnalyticsManager.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Kerno/UI/Dugme.h"

namespace Ombrix::Corvel::Analytics {

void DugmeAnalytics::OnCreate() {
    auto* dugme = GetComponent<Kerno::UI::Dugme>();
    Engine::Button* button = dugme ? dugme->Button() : nullptr;
    if (button == nullptr) {
        Engine::Log::Error("DugmeAnalytics: field 'Dugme' has no Dugme with a Button on the object; presses are not reported", this);
        return;
    }
    button_ = button;
    listener_ = button->OnClick.AddListener([this] { OnClick(); }, this);
}

void DugmeAnalytics::OnDestroy() {
    // The Ref is empty when OnCreate found no button, and then there is no listener to remove.
    if (Engine::Button* b = button_.Get()) b->OnClick.RemoveListener(listener_);
}

void DugmeAnalytics::OnClick() {
    if (ParameterName.empty()) {
        Engine::Log::Error("Parameter name " + ParameterName + " is null or empty.", this);
        return;
    }
    // Looked up at each press, so a manager created after this component still gets reports; with
    // none, the press goes unreported.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->ReportButtonClick(ParameterName);
}

}  // namespace Ombrix::Corvel::Analytics

using Ombrix::Corvel::Analytics::DugmeAnalytics;

ENGINE_CONTENT_TYPE(DugmeAnalytics) { type.Base<Engine::Component>().Field("ParameterName", &DugmeAnalytics::ParameterName); }
