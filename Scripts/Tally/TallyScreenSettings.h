/*
 * Plain data read through getters that hand the fields out unchanged; no range is checked here, so
 * a duration of 0 reaches the caller as it is.
 */
#pragma once
#include <string>
#include <vector>

#include "Kerno/SettingsAsset.h"

// Timing of the tally panel's animation and its congratulation texts.
class TallyScreenSettings : public Ombrix::Kerno::SettingsAsset<TallyScreenSettings> {
public:
    float textAnimationDuration = 0.0f;
    float panelAnimationDuration = 0.0f;
    float buttonsAnimationDuration = 0.0f;
    float starsAnimationDuration = 0.0f;
    float moneyHolderAnimationDuration = 0.0f;
    std::vector<std::string> levelEndTextList;

    float TextAnimationDuration() const { return textAnimationDuration; }
    float PanelAnimationDuration() const { return panelAnimationDuration; }
    float ButtonsAnimationDuration() const { return buttonsAnimationDuration; }
    float StarsAnimationDuration() const { return starsAnimationDuration; }
    float MoneyHolderAnimationDuration() const { return moneyHolderAnimationDuration; }
    // Copies the whole list at each call, so keep the result in a variable: begin() and end()
    // taken from two calls belong to different vectors.
    std::vector<std::string> LevelEndTextList() const { return levelEndTextList; }
};
