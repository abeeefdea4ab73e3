/*
 * Applies the multi-touch settings to the engine's input service. A startup hook creates the
 * manager, its OnCreate sets the start state, and SetMultitouch changes it later if the game
 * supports that. The settings are looked up on each call and the manager keeps no state of its
 * own.
 */
#include "Kerno/Multitouch/MultitouchManager.h"

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Kerno/Multitouch/MultitouchSettings.h"

namespace Ombrix::Kerno::Multitouch {

namespace {
// The comma expression turns the registration call into the initialiser of a bool, so it runs
// during static initialisation.
const bool kMultitouchManagerRegistered = (Engine::Runtime::RegisterStartupHook(
                              "MultitouchManager", [] { MultitouchManager::CreateIfDoesntExist(true); }),
                          true);
}  // namespace

const MultitouchSettings& MultitouchManager::Settings() {
    static const MultitouchSettings defaults;
    const MultitouchSettings* s = MultitouchSettings::GlobalInstance();
    return s ? *s : defaults;
}

void MultitouchManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate stops here, or it would reset what a phase has already switched.
    if (IsDuplicate()) return;
    ShouldUseMultitouch();
}

void MultitouchManager::ShouldUseMultitouch() {
    const MultitouchSettings& s = Settings();
    Engine::Runtime::Current().GetService<Engine::Input>().SetMultiTouchEnabled(s.SupportMultitouch() &&
                                                                                s.IsDefaultMultitouchEnabled());
}

void MultitouchManager::SetMultitouch(bool enabled) {
    if (!Settings().SupportMultitouch()) return;
    Engine::Runtime::Current().GetService<Engine::Input>().SetMultiTouchEnabled(enabled);
}

}  // namespace Ombrix::Kerno::Multitouch

ENGINE_CONTENT_TYPE(Ombrix::Kerno::Multitouch::MultitouchManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Kerno::Multitouch::MultitouchManager>>();
}
