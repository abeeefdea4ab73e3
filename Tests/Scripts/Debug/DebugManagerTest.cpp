/*
 * Drives the debug mode switch in a test runtime and follows its effect in three places: the
 * manager's own state, the key-value store and the active flag of objects carrying
 * DebugOnlyObject. The tests create the manager and the objects, call Step so that the objects
 * take up the current mode, then tap, restart or set the mode directly. The stored mode matters
 * only when the manager is created, so a test that wants a given start writes the store first. The
 * last test leaves the switch alone and checks that the money button reaches both the inventory
 * and the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Corvel/Inventory/InventorySettings.h"
#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/Debug/DebugManager.h"
#include "Scripts/Debug/DebugOnlyObject.h"
#include "Scripts/Economy/DebugMoney.h"
#include "Scripts/LidoroInventory.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class DebugManagerTest : public TestSupport::RuntimeFixture {
protected:
    // Fetched from the runtime on each call, so the tests read back the same store that the
    // scripts write to.
    Engine::KeyValueStore& Store() { return runtime->GetService<Engine::StorageService>().Store(); }
    DebugManager& Manager() { return *DebugManager::CreateIfDoesntExist(false); }
    // A debug-only object authored active, as the debug panel is.
    Engine::SceneObject* DebugObject(const std::string& name, Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
        o->AddComponent<DebugOnlyObject>();
        return o;
    }
    // Keeps only the messages that begin with "Debug mode", since rfind with position 0 matches
    // nowhere but at the start. Other info messages therefore cannot upset an exact comparison of
    // the list.
    std::vector<std::string> Infos() const {
        std::vector<std::string> out;
        for (const std::string& m : log.Messages(Engine::LogLevel::Info)) {
            if (m.rfind("Debug mode", 0) == 0) out.push_back(m);
        }
        return out;
    }

    TestSupport::ScopedDataFolder data;
    TestSupport::LogCapture log;
};

// Nested sits under a holder that has no debug component, so its own flag has to change, not just
// its parent's. The missing key after the first Step shows that starting up does not write the
// default mode to the store.
TEST_F(DebugManagerTest, AFreshInstallStartsOffAndTheSwitchingTapFlipsStoresAndMovesEveryDebugObject) {
    DebugManager& manager = Manager();
    Engine::SceneObject* panel = DebugObject("Panel");
    Engine::SceneObject* nested = DebugObject("Nested", Engine::SceneObject::Create("Holder"));
    Step();
    EXPECT_FALSE(manager.IsDebugModeOn());
    EXPECT_FALSE(panel->IsActiveSelf());
    EXPECT_FALSE(nested->IsActiveSelf());
    EXPECT_FALSE(Store().HasKey(DebugManager::DebugModeKey));

    for (int round = 0; round < 2; ++round) {
        const bool on = round == 0;
        // Stops one tap short of the threshold, and the Click after the loop is the one that
        // switches. Round 0 goes from off to on and round 1 back to off, so until that tap the
        // mode must still be the opposite of on.
        for (int i = 1; i < DebugManager::kSwitchTaps; ++i) {
            manager.Click();
            ASSERT_EQ(manager.GetClickCount(), i);
            ASSERT_NE(manager.IsDebugModeOn(), on) << "tap " << i << " is below the threshold";
        }
        manager.Click();
        EXPECT_EQ(manager.IsDebugModeOn(), on);
        EXPECT_EQ(manager.GetClickCount(), 0) << "the count starts again after a switch";
        // The fallback of -1 tells a missing key from a stored 0, which is what the second round
        // expects.
        EXPECT_EQ(Store().GetInt(DebugManager::DebugModeKey, -1), on ? 1 : 0);
        EXPECT_EQ(panel->IsActiveSelf(), on);
        EXPECT_EQ(nested->IsActiveSelf(), on);
    }
    EXPECT_EQ(Infos(), (std::vector<std::string>{"Debug mode on", "Debug mode off"}));
}

TEST_F(DebugManagerTest, RestartDropsTheTapsCountedSoFar) {
    DebugManager& manager = Manager();
    for (int i = 1; i < DebugManager::kSwitchTaps; ++i) manager.Click();
    manager.Restart();
    // Without the reset, the first tap of this loop would be the switching one, as the loop before
    // Restart already counted all but one.
    for (int i = 1; i < DebugManager::kSwitchTaps; ++i) manager.Click();
    EXPECT_FALSE(manager.IsDebugModeOn());
    manager.Click();
    EXPECT_TRUE(manager.IsDebugModeOn());
}

// One starting state of the store. monostate leaves the key absent, and corrupt marks a value of
// the wrong type, which must be logged and set aside. An integer other than 1 is readable and
// simply means off, as the case with 2 shows.
struct StoredMode {
    const char* name;
    std::variant<std::monostate, int, std::string> stored;
    bool on;
    bool corrupt;
};

TEST_F(DebugManagerTest, TheStoredModeIsReadAtCreationAndAnUnreadableOneIsOff) {
    const std::vector<StoredMode> cases = {
        {"absent", std::monostate{}, false, false}, {"one", 1, true, false},       {"zero", 0, false, false},
        {"two", 2, false, false},                   {"text", std::string("yes"), false, true},
    };
    for (const StoredMode& c : cases) {
        SCOPED_TRACE(c.name);
        Store().DeleteAll();
        if (const int* i = std::get_if<int>(&c.stored)) Store().SetInt(DebugManager::DebugModeKey, *i);
        if (const std::string* s = std::get_if<std::string>(&c.stored)) Store().SetString(DebugManager::DebugModeKey, *s);
        // Cleared after the store is prepared and before the manager is created, so the errors
        // counted below belong to this case's start.
        log.Clear();
        DebugManager& manager = Manager();
        Engine::SceneObject* panel = DebugObject("Panel");
        Step();
        EXPECT_EQ(manager.IsDebugModeOn(), c.on);
        EXPECT_EQ(panel->IsActiveSelf(), c.on);
        const std::vector<std::string> errors = log.Messages(Engine::LogLevel::Error);
        if (c.corrupt) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("\"DebugMode\""), std::string::npos) << errors[0];
            EXPECT_EQ(Store().GetString("DebugMode.corrupt"), "yes");
        } else {
            EXPECT_TRUE(errors.empty());
        }
        // The manager has to go before the next case, or Manager() would find it and the new
        // stored value would not be read.
        Engine::DestroyNow(manager.GetSceneObject());
        Engine::DestroyNow(panel);
    }
}

TEST_F(DebugManagerTest, ADestroyedDebugObjectStopsListening) {
    DebugManager& manager = Manager();
    Engine::SceneObject* kept = DebugObject("Kept");
    Engine::SceneObject* gone = DebugObject("Gone");
    Step();
    // One listener for each debug object. Both are inactive by now, as the mode is off, so
    // listening does not depend on being active.
    ASSERT_EQ(manager.DebugModeChanged.ListenerCount(), 2u);
    Engine::DestroyNow(gone);
    EXPECT_EQ(manager.DebugModeChanged.ListenerCount(), 1u);
    manager.SetDebugModeOn(true);
    EXPECT_TRUE(kept->IsActiveSelf());
}

TEST_F(DebugManagerTest, TheMoneyButtonAddsItsValueAndStoresIt) {
    LidoroInventory* inventory = Engine::SceneObject::Create("Inventory")->AddComponent<LidoroInventory>();
    // The test compares against the starting balance, so it holds whatever money a new inventory
    // begins with.
    const int before = inventory->GetCurrentMoney();
    auto* button = Engine::SceneObject::Create("DebugMoney")->AddComponent<DebugMoney>();
    button->moneyValue = 1000;
    button->GiefMoney();
    EXPECT_EQ(inventory->GetCurrentMoney(), before + 1000);
    EXPECT_EQ(Store().GetInt(Ombrix::Corvel::Inventory::InventorySettings::KeyMoney, -1), before + 1000);
}

}  // namespace
