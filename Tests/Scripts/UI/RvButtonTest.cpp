/*
 * Drives rewarded-video buttons and button analytics by simulated taps, then checks colours,
 * events, ad requests and log lines. The RvButtons fixture wires a message and a hidden screen,
 * and MakeButton puts a configured button on that screen. Analytics calls are observed through the
 * warnings they log, which Reports counts. Tests that need a video swap in ReadyAdsManager before
 * making the button and end the video themselves through its stored callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Corvel/Ads/AdsManager.h"
#include "Corvel/Ads/ColorTintRvButton.h"
#include "Corvel/Ads/GrayscaleRvButton.h"
#include "Corvel/Analytics/DugmeAnalytics.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Destroy.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"
#include "Kerno/UI/AutoDisposeMessage.h"
#include "Kerno/UI/UIScreen.h"
#include "Tests/Kerno/UI/UiFixture.h"

namespace {

using namespace Ombrix::Corvel::Ads;
using Ombrix::Kerno::UI::AutoDisposeMessage;
using Ombrix::Kerno::UI::Dugme;

// An ads manager with a video always ready; the test ends each video when it likes.
class ReadyAdsManager : public AdsManager {
public:
    bool IsInterstitialAdReady() override { return true; }
    bool IsRewardAdReady() override { return true; }
    void ShowInterstitialAd(const std::string&, std::function<void()> done) override { done(); }
    // Records the request and keeps the callback instead of running it, so the video counts as
    // still playing until a test calls pending with the outcome.
    void ShowRewardingAd(const std::string& location, std::function<void(bool)> done) override {
        requests.push_back(location);
        pending = std::move(done);
    }
    std::vector<std::string> requests;
    std::function<void(bool)> pending;
};

class PlainScreen : public Ombrix::Kerno::UI::UIScreen {};

class RvButtons : public KernoTests::UiFixture {
protected:
    // Both objects are wired while inactive and activated afterwards, so whatever runs on
    // activation finds its fields set. The closing step and log clear let each test count from an
    // empty log.
    RvButtons() {
        auto* messages = MakeCanvas("Messages");
        auto* m = MakeElement(messages->GetSceneObject(), "Message");
        m->SetActive(false);
        message = m->AddComponent<AutoDisposeMessage>();
        message->messageText = MakeElement(m, "Text")->AddComponent<Engine::Text>();
        message->canvas = messages;
        message->canvasGroup = m->AddComponent<Engine::CanvasGroup>();
        m->SetActive(true);
        screenCanvas = MakeCanvas("Shop");
        screenCanvas->GetSceneObject()->SetActive(false);
        screen = screenCanvas->GetSceneObject()->AddComponent<PlainScreen>();
        screen->Canvas = screenCanvas;
        screenCanvas->GetSceneObject()->SetActive(true);
        Step();
        log.Clear();
    }
    // A button on the screen; `kind` adds the look before its object first activates.
    template <class T>
    T* MakeButton(const std::string& location, const std::function<void(T&)>& configure = nullptr) {
        // Placed at offset {0, 0}, where the tap made by Press is expected to land.
        buttonObject = MakeElement(screenCanvas->GetSceneObject(), "Rv", {0, 0}, {300, 150}, true);
        buttonObject->SetActive(false);
        buttonObject->AddComponent<Engine::Button>();
        dugme = buttonObject->AddComponent<Dugme>();
        T* rv = buttonObject->AddComponent<T>();
        rv->Dugme = dugme;
        rv->RvLocation = location;
        // Runs before activation, so a listener added here also hears events raised while the
        // button is being enabled.
        if (configure) configure(*rv);
        buttonObject->SetActive(true);
        return rv;
    }
    // The current manager has to go first, or the create call would find an instance already
    // there. The result is null if the manager returned is not a ReadyAdsManager.
    ReadyAdsManager* UseReadyAds() {
        Engine::DestroyNow(AdsManager::Instance());
        return dynamic_cast<ReadyAdsManager*>(AdsManager::CreateIfDoesntExist<ReadyAdsManager>(false));
    }
    // Matches the whole warning text, so a change to that wording would turn every count into 0.
    int Reports(const std::string& name) const {
        int n = 0;
        for (const std::string& w : log.Messages(Engine::LogLevel::Warning)) n += w == "Analytics method '" + name + "' not implemented." ? 1 : 0;
        return n;
    }
    void Press() { TapAt({540, 960}); }

    AutoDisposeMessage* message = nullptr;
    Engine::Canvas* screenCanvas = nullptr;
    PlainScreen* screen = nullptr;
    Engine::SceneObject* buttonObject = nullptr;
    Dugme* dugme = nullptr;
};

TEST_F(RvButtons, WithTheGamesManagerEveryButtonLooksUnavailableAndSaysSo) {
    screen->SetActive(true);
    Step();
    auto* tint = MakeButton<ColorTintRvButton>("Shop Pool", [](ColorTintRvButton& b) {
        b.Image = b.GetComponent<Engine::Image>();
        b.Image->SetColor({0.2f, 0.8f, 0.4f, 1.0f});
    });
    // Checked before any step: the grey is applied during activation itself, not on a later frame.
    EXPECT_EQ(tint->Image->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    Step();
    EXPECT_EQ(Reports("ReportRVButtonImpression"), 1);  // the screen was showing at start
    Press();
    EXPECT_EQ(message->messageText->text, "AD not ready");
    EXPECT_EQ(Reports("ReportRVButtonClick"), 1);
    EXPECT_FALSE(tint->IsShowingAd());
    buttonObject->SetActive(false);
    // Disabling brings back the colour set in the configure callback, not plain white.
    EXPECT_EQ(tint->Image->GetColor(), Engine::Color(0.2f, 0.8f, 0.4f, 1.0f));
}

TEST_F(RvButtons, AGreyButtonIsGreyWhileNoVideoIsReadyAndLosesTheGreyWhenDisabled) {
    std::vector<bool> greyed;
    auto* grey = MakeButton<GrayscaleRvButton>("Selector Tile", [&](GrayscaleRvButton& b) {
        b.OnEnableGrayscale.AddListener([&](bool on) { greyed.push_back(on); });
    });
    EXPECT_NE(buttonObject->GetComponent<Engine::GrayscaleEffect>(), nullptr);
    EXPECT_EQ(greyed, std::vector<bool>{true});
    Step();
    // The impression is held back while the screen is hidden and is reported once after the screen
    // shows, as the next checks confirm.
    EXPECT_EQ(Reports("ReportRVButtonImpression"), 0);  // its screen is hidden
    screen->SetActive(true);
    Step();
    EXPECT_EQ(Reports("ReportRVButtonImpression"), 1);
    buttonObject->SetActive(false);
    // No step is run in between, so the effect has to be gone as soon as the button is disabled.
    EXPECT_EQ(buttonObject->GetComponent<Engine::GrayscaleEffect>(), nullptr);
    (void)grey;
}

TEST_F(RvButtons, AReadyVideoIsRequestedOnceAndItsEndIsReported) {
    ReadyAdsManager* ads = UseReadyAds();
    screen->SetActive(true);
    Step();
    auto* rv = MakeButton<ColorTintRvButton>("Shop Pool", [](ColorTintRvButton& b) { b.Image = b.GetComponent<Engine::Image>(); });
    EXPECT_EQ(rv->Image->GetColor(), Engine::Color::White());
    std::vector<bool> shown;
    int willShow = 0;
    rv->OnRvShown.AddListener([&](bool ok) { shown.push_back(ok); });
    rv->WillShowAd.AddListener([&] { ++willShow; });
    Step();
    // Drops what was logged during setup, so the counts below come from the presses alone.
    log.Clear();
    Press();
    // The first video is still pending, so this press must add no request, no WillShowAd event and
    // no click report.
    Press();  // while the video runs
    EXPECT_EQ(ads->requests, std::vector<std::string>{"Shop Pool"});
    EXPECT_EQ(willShow, 1);
    EXPECT_EQ(Reports("ReportRVButtonClick"), 1);
    ads->pending(true);
    EXPECT_EQ(shown, std::vector<bool>{true});
    EXPECT_EQ(Reports("ReportRVButtonWatched"), 1);
    EXPECT_FALSE(rv->IsShowingAd());

    // The first video has ended, so the button accepts a press again. A false outcome still
    // reaches OnRvShown, but the watched count stays at the 1 left from the first video.
    Press();
    ads->pending(false);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    EXPECT_EQ(Reports("ReportRVButtonWatched"), 1);
}

TEST_F(RvButtons, AnAdEndingAfterItsButtonWasDestroyedDoesNothing) {
    ReadyAdsManager* ads = UseReadyAds();
    screen->SetActive(true);
    auto* rv = MakeButton<GrayscaleRvButton>("Shop Pool");
    int shown = 0;
    rv->OnRvShown.AddListener([&](bool) { ++shown; });
    Step();
    Press();
    // Calling an empty std::function throws, so the test makes sure that the press really started
    // a video.
    ASSERT_TRUE(ads->pending);
    Engine::DestroyNow(buttonObject);
    log.Clear();
    // The manager still holds the callback after the button is gone; running it must reach neither
    // the listener nor the analytics.
    ads->pending(true);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Reports("ReportRVButtonWatched"), 0);
}

TEST_F(RvButtons, ButtonAnalyticsReportThePressOrNameTheEmptyParameter) {
    for (const std::string name : {"Settings", ""}) {
        SCOPED_TRACE(name);
        auto* object = MakeElement(screenCanvas->GetSceneObject(), "Gear", {0, 0}, {200, 200}, true);
        object->SetActive(false);
        object->AddComponent<Engine::Button>();
        object->AddComponent<Dugme>();
        object->AddComponent<Ombrix::Corvel::Analytics::DugmeAnalytics>()->ParameterName = name;
        object->SetActive(true);
        screen->SetActive(true);
        Step();
        log.Clear();
        Press();
        // A named button gives one report and no error; an empty name gives no report and exactly
        // one error.
        EXPECT_EQ(Reports("ReportButtonClick"), name.empty() ? 0 : 1);
        EXPECT_EQ(Errors(), name.empty() ? std::vector<std::string>{"Parameter name  is null or empty."} : std::vector<std::string>{});
        // Removes this pass's button so that the next pass's tap meets only its own.
        Engine::DestroyNow(object);
    }
}

}  // namespace

// Declares the test's own types and their bases to the engine. These lines stand outside the
// unnamed namespace but can still name its types, being in the same source file.
ENGINE_CONTENT_TYPE(ReadyAdsManager) { type.Base<AdsManager>(); }
ENGINE_CONTENT_TYPE(PlainScreen) { type.Base<Ombrix::Kerno::UI::UIScreen>(); }
