/*
 * Tests the settings manager together with the real sound, music and haptics services, their
 * buttons and the stored values. The fixture boots a small game with a settings screen, and the
 * stored settings take effect in the first Step, so what a test does before that call differs from
 * what it does after. Most checks compare several views of one setting: the manager's answer, the
 * stored number, the picture on the button and what the player would hear or feel. Restarting the
 * runtime while keeping the store plays the part of a second run of the game.
 */
#include "Kerno/GameplaySettings/GameplaySettingsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Kerno/GameplaySettings/GameplaySettingsButton.h"
#include "Kerno/GameplaySettings/GameplaySettingsProviderExtensions.h"
#include "Kerno/Haptics/Haptic.h"
#include "Kerno/Haptics/HapticComponent.h"
#include "Kerno/Haptics/HapticsManager.h"
#include "Kerno/Music/MusicManager.h"
#include "Kerno/Music/MusicSettings.h"
#include "Kerno/SFX/SFXComponent.h"
#include "Kerno/SFX/SFXManager.h"
#include "Tests/Support/LogCapture.h"
#include "Kerno/UI/ToggleButton.h"
#include "Tests/Kerno/GameplaySettings/KernoServicesFixture.h"

namespace {

using Ombrix::Kerno::GameplaySettings::GameplaySettingsButton;
using Ombrix::Kerno::GameplaySettings::GameplaySettingsManager;
using Ombrix::Kerno::GameplaySettings::GameplaySettingsProviderExtensions;
using Ombrix::Kerno::GameplaySettings::IGameplaySettings;
using Ombrix::Kerno::Haptics::HapticComponent;
using Ombrix::Kerno::Haptics::HapticsManager;
using Ombrix::Kerno::Music::MusicManager;
using Ombrix::Kerno::Music::MusicSettings;
using Ombrix::Kerno::SFX::SFXComponent;
using Ombrix::Kerno::SFX::SFXManager;
using Ombrix::Kerno::UI::ToggleButton;

// The names double as store keys. Their order fixes the meaning of buttons[0], [1] and [2] in the
// tests: sound, music, haptics.
const std::vector<std::string> kNames{"SFXManager", "MusicManager", "HapticsManager"};

// A settings screen: a toggle button per setting, plus a sound and a haptic the scene makes.
class SettingsScreenTest : public KernoTests::KernoServicesFixture {
protected:
    SettingsScreenTest() { BootGame(); }

    // The game starting: persistent services, then the scene with the settings screen.
    void BootGame() {
        // The theme is put in place before the services boot, so that the music service has
        // something to play.
        MusicSettings::GlobalInstance()->audioClip = Clip("theme", 60.0);
        Boot();
        screen = Engine::SceneObject::Create("Settings Screen");
        for (const std::string& name : kNames) buttons.push_back(AddButton(name));
        auto* effects = Engine::SceneObject::Create("Effects");
        sound = effects->AddComponent<SFXComponent>();
        // The component gets a clip of its own here, since SoundHeard can only report a playing
        // sound if there is one to play.
        sound->SFX.sfxToPlay = std::make_shared<Ombrix::Kerno::SFX::SFXClip>();
        sound->SFX.sfxToPlay->Clip = Clip("splash", 10.0);
        haptic = effects->AddComponent<HapticComponent>();
    }

    // The old button pointers belong to the runtime about to be replaced, so they are dropped
    // first. BootGame overwrites the screen, sound and haptic pointers, but a pointer a test keeps
    // for itself, such as an extra button, is stale after this call. Stored values survive.
    void RestartGame() {
        buttons.clear();
        StartRuntime();
        BootGame();
    }

    // Builds the button from the parts the tests rely on: Shows reads the Image, Click presses the
    // Button, and ToggleButton holds the two pictures. The extra buttons that tests make this way
    // are not put in the buttons list.
    GameplaySettingsButton* AddButton(const std::string& settingsName) {
        auto* object = Engine::SceneObject::Create(settingsName + " Button", screen);
        object->AddComponent<Engine::Image>();
        object->AddComponent<Engine::Button>();
        auto* toggle = object->AddComponent<ToggleButton>();
        toggle->OnImage.texture = &onSprite;
        toggle->OffImage.texture = &offSprite;
        auto* button = object->AddComponent<GameplaySettingsButton>();
        // Set after the component is added but before the next Step, which is when the button
        // first shows a state.
        button->gameplaySettings = settingsName;
        return button;
    }

    // "on", "off", or "none" before any state was shown.
    static std::string Shows(GameplaySettingsButton* button) {
        const Engine::Sprite& sprite = button->GetComponent<Engine::Image>()->sprite;
        // No sprite is a state of its own, so a button that was never updated cannot pass for one
        // that shows "off".
        if (!sprite.IsSet()) return "none";
        return sprite.texture.Get()->GetName() == "on" ? "on" : "off";
    }

    static void Click(GameplaySettingsButton* button) { button->GetComponent<Engine::Button>()->Press(); }

    // What the player would notice of each service.
    bool SoundHeard() {
        // Plays and then stops again, so each call starts from silence and one check cannot make
        // the next one succeed.
        sound->Play();
        const bool heard = sound->SFX.IsPlaying();
        sound->Stop();
        return heard;
    }
    bool MusicPlaying() { return MusicManager::Instance()->GetAudioSource()->IsPlaying(); }
    bool HapticsFelt() {
        // Forgets earlier haptics, so that the result reflects this one Play alone.
        haptics->ClearFelt();
        haptic->Play();
        return !haptics->GetFelt().empty();
    }

    // Asks for the instance on each call, because RestartGame replaces the runtime and a kept
    // reference would go stale.
    GameplaySettingsManager& Manager() { return *GameplaySettingsManager::Instance(); }

    // The names given to the two textures are what Shows compares, so they must stay in step with
    // it.
    Engine::Texture2D onSprite{1, 1, Engine::TextureFormat::RGBA8, "on"};
    Engine::Texture2D offSprite{1, 1, Engine::TextureFormat::RGBA8, "off"};
    Engine::SceneObject* screen = nullptr;
    std::vector<GameplaySettingsButton*> buttons;
    SFXComponent* sound = nullptr;
    HapticComponent* haptic = nullptr;
};

}  // namespace

TEST_F(SettingsScreenTest, FirstRunEverythingOnAndNothingWritten) {
    // Until the first Step no setting counts as enabled, although all three are on by default once
    // it has run.
    for (const auto& name : kNames) EXPECT_FALSE(Manager().IsEnabled(name)) << name << " before the first frame";
    EXPECT_FALSE(SoundHeard()) << "sound effects are silent until the settings are loaded";
    Step();
    for (const auto& name : kNames) {
        EXPECT_TRUE(Manager().IsEnabled(name)) << name;
        // The default of "on" is therefore not written back to the store when a key is missing.
        EXPECT_FALSE(Store().HasKey(name)) << "nothing is written until a setting changes";
    }
    for (auto* b : buttons) EXPECT_EQ(Shows(b), "on");
    EXPECT_TRUE(SoundHeard());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_TRUE(HapticsFelt());
    EXPECT_FALSE(Manager().IsEnabled("Unknown"));
}

struct StoredCase {
    std::optional<int> sfx, music, haptics;  // stored values; none: no key
    bool sfxOn, musicOn, hapticsOn;
};

// Prints a row in readable form for GoogleTest, with "-" for a missing key: "SFX 0, Music 1,
// Haptics -".
void PrintTo(const StoredCase& c, std::ostream* os) {
    auto v = [](const std::optional<int>& o) { return o ? std::to_string(*o) : std::string("-"); };
    *os << "SFX " << v(c.sfx) << ", Music " << v(c.music) << ", Haptics " << v(c.haptics);
}

class StoredStates : public SettingsScreenTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredStates, AreAppliedInTheFirstFrame) {
    const StoredCase& c = GetParam();
    // Saved by an earlier run of the game.
    for (auto [name, value] : {std::pair{"SFXManager", c.sfx}, {"MusicManager", c.music}, {"HapticsManager", c.haptics}}) {
        // A missing optional must leave the key absent, since absent and 1 are separate cases that
        // both end as "on".
        if (value) Store().SetInt(name, *value);
    }
    // The fixture has already booted a game with an empty store, so a restart lets the next start
    // find the saved values.
    RestartGame();
    Step();
    EXPECT_EQ(Manager().IsEnabled("SFXManager"), c.sfxOn);
    EXPECT_EQ(Manager().IsEnabled("MusicManager"), c.musicOn);
    EXPECT_EQ(Manager().IsEnabled("HapticsManager"), c.hapticsOn);
    // Checks the effect as well as the manager's answer, as the manager could report a state that
    // the service never received.
    EXPECT_EQ(SoundHeard(), c.sfxOn);
    EXPECT_EQ(MusicPlaying(), c.musicOn);
    EXPECT_EQ(HapticsFelt(), c.hapticsOn);
    EXPECT_EQ(Shows(buttons[0]), c.sfxOn ? "on" : "off");
    EXPECT_EQ(Shows(buttons[1]), c.musicOn ? "on" : "off");
    EXPECT_EQ(Shows(buttons[2]), c.hapticsOn ? "on" : "off");
}

// In the third row sound is stored as 0 and goes off, music is stored as 1 and stays on, and
// haptics has no key and falls back to on.
INSTANTIATE_TEST_SUITE_P(Table, StoredStates,
                         ::testing::Values(StoredCase{{}, {}, {}, true, true, true},
                                           StoredCase{1, 1, 1, true, true, true},
                                           StoredCase{0, 1, {}, false, true, true},
                                           StoredCase{{}, 0, 0, true, false, false},
                                           StoredCase{1, 0, 1, true, false, true}));

// Anything but 0 or 1 is a corrupt value: one error naming the key, and the setting is on.
TEST_F(SettingsScreenTest, GarbageStoredStatesAreReportedAndTurnOn) {
    // Three kinds of bad value: a number out of range, a word, and the text "0", which is refused
    // because it is stored as a string and not as a number.
    Store().SetInt("SFXManager", 2);
    Store().SetString("MusicManager", "off");
    Store().SetString("HapticsManager", "0");
    TestSupport::LogCapture log;
    RestartGame();
    Step();
    EXPECT_TRUE(Manager().IsEnabled("SFXManager"));
    EXPECT_TRUE(Manager().IsEnabled("MusicManager"));
    EXPECT_TRUE(Manager().IsEnabled("HapticsManager"));
    // The matcher needs exactly these three errors, one for each key, but leaves open the order in
    // which the settings are loaded.
    EXPECT_THAT(log.Messages(Engine::LogLevel::Error),
                ::testing::UnorderedElementsAre("Saved value of \"SFXManager\" is neither 0 nor 1; the setting is on.",
                                        "Saved value of \"MusicManager\" is neither 0 nor 1; the setting is on.",
                                        "Saved value of \"HapticsManager\" is neither 0 nor 1; the setting is on."));
}

TEST_F(SettingsScreenTest, MusicOffIsStoredAndSurvivesARestart) {
    Step();
    Manager().TurnOff(*MusicManager::Instance(), true);
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(Store().GetInt("MusicManager", -1), 0);
    EXPECT_FALSE(MusicPlaying());
    // Switching music off pauses the source rather than stopping it.
    EXPECT_TRUE(MusicManager::Instance()->GetAudioSource()->IsPaused());
    RestartGame();
    // Several frames are run so that music starting a little late would be noticed too.
    Step(10);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(Shows(buttons[1]), "off");
    EXPECT_EQ(Shows(buttons[0]), "on");
}

TEST_F(SettingsScreenTest, TurnOffWithRefreshUpdatesEveryButtonOfTheSetting) {
    // Added before the first Step, so it takes part in the start like the three buttons of the
    // fixture.
    GameplaySettingsButton* second = AddButton("HapticsManager");
    Step();
    // The second argument asks for the buttons to be refreshed, which is why both haptics buttons
    // change without being clicked.
    Manager().TurnOff(*HapticsManager::Instance(), true);
    EXPECT_EQ(Store().GetInt("HapticsManager", -1), 0);
    EXPECT_FALSE(haptics->IsActive());
    EXPECT_EQ(Shows(buttons[2]), "off");
    EXPECT_EQ(Shows(second), "off");
    EXPECT_FALSE(HapticsFelt());
}

TEST_F(SettingsScreenTest, ClickShowsTheNewStateOnThePressedButtonOnly) {
    GameplaySettingsButton* second = AddButton("SFXManager");
    Step();
    Click(buttons[0]);
    EXPECT_EQ(Shows(buttons[0]), "off");
    EXPECT_EQ(Shows(second), "on") << "other buttons are not refreshed by a press";
    EXPECT_EQ(Store().GetInt("SFXManager", -1), 0);
    EXPECT_FALSE(SoundHeard());
    // This button still shows "on" while the setting is off. The press flips the setting itself,
    // not the picture, so the result is on and the picture happens to stay the same.
    Click(second);
    EXPECT_EQ(Shows(second), "on");
    EXPECT_TRUE(SoundHeard());
    // The first button has shown "off" since its own press, although the second one turned the
    // setting on again. The refresh brings it back in line.
    Manager().RefreshSettings();
    EXPECT_EQ(Shows(buttons[0]), "on");
}

TEST_F(SettingsScreenTest, UnknownNameIsRefusedAndItsButtonShowsOff) {
    GameplaySettingsButton* stray = AddButton("Unknown");
    Step();
    EXPECT_EQ(Shows(stray), "off");
    // False means refused here: no service has this name, so there is nothing to toggle and
    // nothing is stored.
    EXPECT_FALSE(Manager().Toggle("Unknown", true));
    Click(stray);
    EXPECT_EQ(Shows(stray), "off");
    EXPECT_FALSE(Store().HasKey("Unknown"));
}

TEST_F(SettingsScreenTest, BeforeTheStartTurnOffDoesNothingAndTurnOnStores) {
    SFXManager& sfx = *SFXManager::Instance();
    // No Step has run yet, so the service is not enabled and switching it off leaves the store
    // untouched.
    Manager().TurnOff(sfx, false);
    EXPECT_FALSE(Store().HasKey("SFXManager"));
    // TurnOn takes the service object itself and so works before the start: it stores 1 and marks
    // the name as enabled. Toggle, two lines further on, needs the cache that the start fills.
    Manager().TurnOn(sfx, false);
    EXPECT_EQ(Store().GetInt("SFXManager", -1), 1);
    EXPECT_TRUE(Manager().IsEnabled("SFXManager"));
    EXPECT_FALSE(Manager().Toggle(sfx, false)) << "not in the cache until the start";
}

TEST_F(SettingsScreenTest, SaveAndLoadTouchOnlyTheStore) {
    Step();
    // Writes 0 to the store and nothing else. The checks after it show the running music service
    // still enabled, so the two may differ until settings are applied again.
    Manager().SaveSettings("MusicManager", false);
    EXPECT_FALSE(Manager().LoadSettings("MusicManager"));
    EXPECT_TRUE(Manager().IsEnabled("MusicManager"));
    EXPECT_TRUE(MusicPlaying());
    // A key that was never written reads as on, the same default as on a first run.
    EXPECT_TRUE(Manager().LoadSettings("NeverStored"));
}

TEST_F(SettingsScreenTest, SettingsNameIsTheServicesOwnClassName) {
    // This name is both the store key and the text a button carries, so renaming one of these
    // classes would lose the players' saved choice and disconnect its button.
    EXPECT_EQ(GameplaySettingsManager::GetSettingsName(*SFXManager::Instance()), "SFXManager");
    EXPECT_EQ(GameplaySettingsManager::GetSettingsName(*MusicManager::Instance()), "MusicManager");
    EXPECT_EQ(GameplaySettingsManager::GetSettingsName(*HapticsManager::Instance()), "HapticsManager");
}

namespace {

// A service of a test's own that records what it was told.
class NightMode : public Engine::Component, public IGameplaySettings {
public:
    void SetEnabled(bool enabled) override { calls.push_back(enabled); }
    std::vector<bool> calls;
};

}  // namespace

TEST_F(SettingsScreenTest, ServicesRegisterOnceAndInactiveOnesAreNotPickedUp) {
    auto* object = Engine::SceneObject::Create("Night");
    auto* night = object->AddComponent<NightMode>();
    GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*night);
    // The second registration must find the provider component made by the first and not add
    // another.
    GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*night);
    EXPECT_EQ(object->GetComponents<Ombrix::Kerno::GameplaySettings::GameplaySettingsProvider>().size(), 1u);
    auto* hidden = Engine::SceneObject::Create("Hidden");
    auto* asleep = hidden->AddComponent<NightMode>();
    GameplaySettingsProviderExtensions::RegisterToSettingsProvider(*asleep);
    // Deactivated after registering but before the first Step, so its provider exists but is
    // passed over when the services are gathered.
    hidden->SetActive(false);
    // The key is the class name, which both objects share, so the inactive one would receive this
    // value as well if it were picked up.
    Store().SetInt("NightMode", 0);
    Step();
    // One entry: the service is told the stored state directly and is not switched on first.
    EXPECT_EQ(night->calls, (std::vector<bool>{false}));
    EXPECT_TRUE(asleep->calls.empty());
    // Flips the loaded "off" to "on". The service gets a second call, with true, and the store
    // changes from 0 to 1.
    EXPECT_TRUE(Manager().Toggle("NightMode", false));
    EXPECT_EQ(night->calls, (std::vector<bool>{false, true}));
    EXPECT_EQ(Store().GetInt("NightMode", -1), 1);
}
