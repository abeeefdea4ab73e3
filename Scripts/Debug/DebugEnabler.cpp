/*
 * Passes a press on to the DebugManager instance; with no instance the press counts for nothing.
 */
#include "Scripts/Debug/DebugEnabler.h"

#include "Engine/Content/TypeBuilder.h"
#include "Scripts/Debug/DebugManager.h"

ENGINE_CONTENT_TYPE(DebugEnabler) { type.Base<Engine::Component>().Method("DebugClick", &DebugEnabler::DebugClick); }

void DebugEnabler::DebugClick() {
    if (DebugManager* manager = DebugManager::Instance()) manager->Click();
}
