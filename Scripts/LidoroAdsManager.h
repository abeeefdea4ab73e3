#pragma once
#include "Corvel/Ads/AdsManager.h"

// The game obtains no ads: nothing is ever ready and nothing is shown.
class LidoroAdsManager : public Ombrix::Corvel::Ads::AdsManager {
public:
    bool IsInterstitialAdReady() override { return false; }
    bool IsRewardAdReady() override { return false; }
    void ShowInterstitialAd(const std::string&, std::function<void()>) override {}
    void ShowRewardingAd(const std::string&, std::function<void(bool)>) override {}
};
