/*
 * Keeps the debug flag in step with the store: OnCreate reads it, SetDebugModeOn writes it and
 * tells the listeners, and Click flips it through SetDebugModeOn.
 */
#include "Scripts/Debug/DebugManager.h"

#include <climits>

#include "Corvel/Inventory/InventoryStore.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"

ENGINE_CONTENT_TYPE(DebugManager) { type.Base<Ombrix::Kerno::SingletonBehaviour<DebugManager>>(); }

namespace {

[[maybe_unused]] const bool kDebugManagerStartup = [] {
    Engine::Runtime::RegisterStartupHook("DebugManager", [] { DebugManager::CreateIfDoesntExist(false); });
    return true;
}();

}  // namespace

void DebugManager::OnCreate() {
    SingletonBehaviour::OnCreate();
    // A duplicate leaves the store alone and keeps its flag off.
    if (IsDuplicate()) return;
    // A value that is no whole number goes the store's corrupt-value way (kept aside, logged once).
    Ombrix::Corvel::Inventory::InventoryStore store(this);
    isDebugModeOn = store.ReadInt(DebugModeKey, 0, INT_MIN, 0) == 1;
    clickCount = 0;
}

void DebugManager::SetDebugModeOn(bool on) {
    isDebugModeOn = on;
    Ombrix::Corvel::Inventory::InventoryStore(this).WriteInt(DebugModeKey, on ? 1 : 0);
    Engine::Log::Info(on ? "Debug mode on" : "Debug mode off", this);
    // Comes last, so listeners that ask IsDebugModeOn get the new mode.
    DebugModeChanged.Invoke();
}

void DebugManager::Click() {
    // Taps 1 to 6 return here; the 7th goes on.
    if (++clickCount < kSwitchTaps) return;
    clickCount = 0;
    SetDebugModeOn(!isDebugModeOn);
}
