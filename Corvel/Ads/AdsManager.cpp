/*
 * Supplies the base behaviour of the ads facade: the four operations throw until a concrete
 * manager overrides them, and a coroutine built on the overridable interstitial call turns its
 * callback into something a routine can wait for.
 */
#include "Corvel/Ads/AdsManager.h"

#include <memory>
#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Corvel::Ads {
namespace {
// Being noreturn lets the bool operations below end without a return statement.
[[noreturn]] void NotImplemented(const char* method) {
    throw std::logic_error(std::string("Ads method '") + method + "' not implemented.");
}
}  // namespace

bool AdsManager::IsInterstitialAdReady() { NotImplemented("IsInterstitialAdReady"); }
bool AdsManager::IsRewardAdReady() { NotImplemented("IsRewardAdReady"); }
void AdsManager::ShowInterstitialAd(const std::string&, std::function<void()>) { NotImplemented("ShowInterstitialAd"); }
void AdsManager::ShowRewardingAd(const std::string&, std::function<void(bool)>) { NotImplemented("ShowRewardingAd"); }

Engine::Routine AdsManager::ShowInterstitialAdCoroutine(std::string location, std::function<void()> afterAdAction) {
    // Shared: the ad provider may call the action after this routine has been stopped.
    auto finished = std::make_shared<bool>(false);
    // An override must call this action, or the routine keeps waiting until it is stopped. If the
    // action runs before the call returns, the flag is already set and no frame is waited.
    ShowInterstitialAd(location, [finished, afterAdAction] {
        *finished = true;
        if (afterAdAction) afterAdAction();
    });
    while (!*finished) co_await Engine::NextFrame{};
}

}  // namespace Ombrix::Corvel::Ads

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Ads::AdsManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Corvel::Ads::AdsManager>>().Abstract();
}
