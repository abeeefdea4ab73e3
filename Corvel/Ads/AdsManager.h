#pragma once
#include <functional>
#include <string>

#include "Engine/Content/PersistentEvent.h"
#include "Engine/Routines/Routine.h"
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Corvel::Ads {

// The one facade for advertisements. The base throws std::logic_error for every operation: the
// game's concrete manager provides all four.
class AdsManager : public Kerno::SingletonBehaviour<AdsManager> {
public:
    // True when a rewarded video becomes available, false when it stops being available.
    Engine::PersistentEvent<bool> OnRewardedVideoLoaded;

    virtual bool IsInterstitialAdReady();
    virtual bool IsRewardAdReady();
    virtual void ShowInterstitialAd(const std::string& location, std::function<void()> afterAdAction);
    // The action's flag is true when the video was watched to the end and the reward is due.
    virtual void ShowRewardingAd(const std::string& location, std::function<void(bool)> afterAdAction);

    // Shows an interstitial and finishes once its after-ad action has run.
    Engine::Routine ShowInterstitialAdCoroutine(std::string location, std::function<void()> afterAdAction);

    // Creates T as a non-persistent singleton under "[Singletons]" unless a manager exists.
    template <class T>
    static AdsManager* AddAdsOnSceneIfMissing() {
        return CreateIfDoesntExist<T>(false);
    }
};

}  // namespace Ombrix::Corvel::Ads
