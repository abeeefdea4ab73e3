#pragma once
#include <memory>
#include <string>

#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Kerno/TypedEvents.h"
#include "Kerno/UI/Dugme.h"
#include "Kerno/UI/UIScreen.h"

namespace Ombrix::Corvel::Ads {

// A button that offers a reward for watching a video: its look follows whether a video is
// ready, a press asks for one ("AD not ready" when none is), and impressions, clicks and
// watched videos are reported. An ad callback that arrives after the button is gone does nothing.
class BaseRvButton : public Engine::Component {
public:
    Engine::Ref<Kerno::UI::Dugme> Dugme;
    std::string RvLocation;
    Engine::PersistentEvent<> WillShowAd;
    Kerno::BoolEvent OnSetEnabledUI;
    Kerno::BoolEvent OnRvShown;

    void ShowRv();
    void Impression();
    void Click();
    void CheckRv(bool rvReady);
    bool IsShowingAd() const { return showingAd; }

protected:
    virtual void SetRVEnabledUI(bool rvEnabled) = 0;
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Engine::Ref<Kerno::UI::UIScreen> parentScreen;

private:
    bool showingAd = false;
    Engine::Ref<Engine::Button> subscribedButton_;
    Engine::Ref<Kerno::UI::UIScreen> subscribedScreen_;
    Engine::Ref<Engine::Object> subscribedAds_;
    Engine::ListenerId clickListener_ = 0;
    Engine::ListenerId adsListener_ = 0;
    Engine::ListenerId screenListener_ = 0;
};

}  // namespace Ombrix::Corvel::Ads
