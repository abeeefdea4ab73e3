#pragma once
#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Kerno::Multitouch {

class MultitouchSettings;

// Decides whether the engine takes more than one finger. A game that does not support
// multi-touch keeps it off whatever phases ask; one that does starts from the settings' default
// and lets each phase switch it. Created before the first scene, persistent.
class MultitouchManager : public SingletonBehaviour<MultitouchManager> {
public:
    // Applies the start state: on exactly when the game supports it and it is on by default.
    void ShouldUseMultitouch();
    // Switches multi-touch when the game supports it; otherwise nothing happens.
    void SetMultitouch(bool enabled);

protected:
    void OnCreate() override;

private:
    // The global settings, or the defaults (no multi-touch) when there is no settings asset.
    static const MultitouchSettings& Settings();
};

}  // namespace Ombrix::Kerno::Multitouch
