/*
 * Runs a button that offers a rewarded ad: it follows ad availability, reports impressions, clicks
 * and completed views, and shows the ad on a tap. Enabling subscribes to the button, the ads
 * manager and the enclosing screen; disabling undoes those subscriptions. A tap goes through Click
 * to ShowRv, where showingAd holds back further taps until the ad's callback or the not-ready path
 * clears it.
 */
#include "Corvel/Ads/BaseRvButton.h"

#include "Corvel/Ads/AdsManager.h"
#include "Corvel/Analytics/AnalyticsManager.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Kerno/UI/AutoDisposeMessage.h"

namespace Ombrix::Corvel::Ads {
namespace {

// The search starts at the object itself and climbs, so the innermost screen wins; a null object
// gives null.
Kerno::UI::UIScreen* NearestScreen(Engine::SceneObject* object) {
    for (Engine::Transform* t = object ? object->GetTransform() : nullptr; t != nullptr; t = t->GetParent()) {
        if (auto* screen = t->GetSceneObject()->GetComponent<Kerno::UI::UIScreen>()) return screen;
    }
    return nullptr;
}

bool RewardAdReady() {
    AdsManager* ads = AdsManager::Instance();
    return ads != nullptr && ads->IsRewardAdReady();
}

}  // namespace

void BaseRvButton::OnCreate() {
    // Looked up once: OnEnable and OnStart keep using this screen even if the button is later
    // moved under another.
    parentScreen = NearestScreen(GetSceneObject());
    if (!Dugme) Engine::Log::Error("BaseRvButton: field 'Dugme' is not set; the button offers nothing", this);
}

void BaseRvButton::OnEnable() {
    if (Kerno::UI::Dugme* d = Dugme.Get()) {
        if (Engine::Button* b = d->Button()) {
            clickListener_ = b->OnClick.AddListener([this] { Click(); }, this);
            // The subscribed objects are remembered so that OnDisable removes each listener from
            // where it was added, even if Dugme or the manager instance has changed since.
            subscribedButton_ = b;
        }
    }
    if (AdsManager* ads = AdsManager::Instance()) {
        adsListener_ = ads->OnRewardedVideoLoaded.AddListener([this](bool ready) { CheckRv(ready); }, this);
        subscribedAds_ = Engine::Ref<Engine::Object>(ads);
    }
    if (Kerno::UI::UIScreen* screen = parentScreen.Get()) {
        screenListener_ = screen->OnShow.AddListener([this] { Impression(); }, this);
        subscribedScreen_ = screen;
    }
    // The event tells only of changes, so the present state has to be asked for here.
    CheckRv(RewardAdReady());
}

void BaseRvButton::OnStart() {
    // OnShow reaches only listeners already added, so a screen that was up before then is counted
    // here.
    if (Kerno::UI::UIScreen* screen = parentScreen.Get(); screen && screen->IsShown()) Impression();
}

void BaseRvButton::OnDisable() {
    // A button disabled during an ad can be tapped again once re-enabled, without waiting for the
    // callback.
    showingAd = false;
    if (Engine::Button* b = subscribedButton_.Get()) b->OnClick.RemoveListener(clickListener_);
    if (auto* ads = dynamic_cast<AdsManager*>(subscribedAds_.Get())) ads->OnRewardedVideoLoaded.RemoveListener(adsListener_);
    if (Kerno::UI::UIScreen* screen = subscribedScreen_.Get()) screen->OnShow.RemoveListener(screenListener_);
    subscribedButton_ = nullptr;
    subscribedAds_ = nullptr;
    subscribedScreen_ = nullptr;
}

void BaseRvButton::CheckRv(bool rvReady) {
    // The button's own look changes first, so listeners to the event find it up to date.
    SetRVEnabledUI(rvReady);
    OnSetEnabledUI.Invoke(rvReady);
}

void BaseRvButton::Impression() {
    // An impression is reported even with no ad ready; the flag tells the two cases apart.
    if (Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance())
        analytics->ReportRVButtonImpression(RvLocation, RewardAdReady());
}

void BaseRvButton::Click() {
    if (showingAd) return;
    ShowRv();
}

void BaseRvButton::ShowRv() {
    // Set before the event and the ad call, so a tap arriving during either is dropped by Click.
    showingAd = true;
    Analytics::AnalyticsManager* analytics = Analytics::AnalyticsManager::Instance();
    AdsManager* ads = AdsManager::Instance();
    if (ads != nullptr && ads->IsRewardAdReady()) {
        if (analytics) analytics->ReportRVButtonClick(RvLocation, true);
        WillShowAd.Invoke();
        Engine::Ref<BaseRvButton> self(this);
        // The copy keeps the watched report on the location the ad was shown for, even if
        // RvLocation changes meanwhile.
        const std::string location = RvLocation;
        ads->ShowRewardingAd(location, [self, location](bool success) {
            BaseRvButton* button = self.Get();
            // The ad may end after the button is gone; then nothing is reported and OnRvShown is
            // not raised.
            if (button == nullptr || button->IsDestroyed()) return;
            // Cleared before OnRvShown, so a listener may start another ad straight away.
            button->showingAd = false;
            if (success) {
                if (auto* a = Analytics::AnalyticsManager::Instance()) a->ReportRVButtonWatched(location);
            }
            button->OnRvShown.Invoke(success);
        });
        return;
    }
    if (Kerno::UI::AutoDisposeMessage* message = Kerno::UI::AutoDisposeMessage::Instance()) message->Show("AD not ready");
    // No callback will come on this path, so the flag is cleared here or the button would ignore
    // later taps.
    showingAd = false;
    if (analytics) analytics->ReportRVButtonClick(RvLocation, false);
}

}  // namespace Ombrix::Corvel::Ads

using Ombrix::Corvel::Ads::BaseRvButton;

ENGINE_CONTENT_TYPE(BaseRvButton) {
    type.Base<Engine::Component>()
        .Abstract()
        .Field("Dugme", &BaseRvButton::Dugme)
        .Field("RvLocation", &BaseRvButton::RvLocation)
        .Field("WillShowAd", &BaseRvButton::WillShowAd)
        .Field("OnSetEnabledUI", &BaseRvButton::OnSetEnabledUI)
        .Field("OnRvShown", &BaseRvButton::OnRvShown);
}
