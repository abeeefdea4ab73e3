#pragma once
#include "Engine/Core/Event.h"
#include "Kerno/SingletonBehaviour.h"

// Debug mode, switched by tapping the hidden button kSwitchTaps times in a row and remembered in
// the key-value store under "DebugMode" (1 on, 0 off; absent or unreadable is off).
class DebugManager : public Ombrix::Kerno::SingletonBehaviour<DebugManager> {
public:
    static constexpr const char* DebugModeKey = "DebugMode";
    static constexpr int kSwitchTaps = 7;

    Engine::Event<> DebugModeChanged;

    bool IsDebugModeOn() const { return isDebugModeOn; }
    void SetDebugModeOn(bool on);
    int GetClickCount() const { return clickCount; }

    // Counts a tap; the kSwitchTaps-th flips the mode, stores it and starts the count again.
    void Click();
    void Restart() { clickCount = 0; }

protected:
    void OnCreate() override;

private:
    int clickCount = 0;
    bool isDebugModeOn = false;
};
