#include "Engine/Device/DesktopHapticsDevice.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Device/HapticsService.h"
#include "Tests/Support/LogCapture.h"

namespace {

using Engine::HapticPattern;

struct TriggerCase {
    const char* name;
    bool active;
    bool supportsPatterns;
    bool fallback;
    HapticPattern pattern;
    std::vector<std::string> lines;  // what is logged, hence felt
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of raw bytes.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class DesktopHaptics : public ::testing::TestWithParam<TriggerCase> {};

}  // namespace

TEST_P(DesktopHaptics, LogsAndRecordsWhatAPhoneWouldProduce) {
    const TriggerCase& c = GetParam();
    TestSupport::LogCapture log;
    Engine::DesktopHapticsDevice device;
    device.SetActive(c.active);
    device.SetSupportsPatterns(c.supportsPatterns);
    device.Trigger(c.pattern, c.fallback, false);
    EXPECT_EQ(log.Lines(), c.lines);
    // Fatal on mismatch, so the indexing below cannot reach into an empty list.
    ASSERT_EQ(device.GetFelt().size(), c.lines.size());
    if (!c.lines.empty()) {
        // A pulse is either a pattern or a plain vibration, not both. LightImpact without pattern
        // support but with fallback is recorded as vibration true and pattern None.
        EXPECT_EQ(device.GetFelt()[0].vibration, !c.supportsPatterns);
        EXPECT_EQ(device.GetFelt()[0].pattern, c.supportsPatterns ? c.pattern : HapticPattern::None);
    }
}

// Fallback matters only when the device is active and lacks patterns; a switched-off device or
// pattern None gives nothing even with fallback on. The names become test names, so they must be
// unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopHaptics,
    ::testing::Values(TriggerCase{"pattern", true, true, false, HapticPattern::MediumImpact, {"debug: Haptic MediumImpact"}},
                      TriggerCase{"pattern_ignores_fallback", true, true, true, HapticPattern::Success, {"debug: Haptic Success"}},
                      TriggerCase{"switched_off", false, true, true, HapticPattern::HeavyImpact, {}},
                      TriggerCase{"no_engine_falls_back", true, false, true, HapticPattern::LightImpact, {"debug: Haptic vibration"}},
                      TriggerCase{"no_engine_no_fallback", true, false, false, HapticPattern::LightImpact, {}},
                      TriggerCase{"switched_off_no_engine", false, false, true, HapticPattern::LightImpact, {}},
                      TriggerCase{"pattern_none", true, true, true, HapticPattern::None, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HapticsService, DesktopDeviceByDefaultAndPlainVibrationIgnoresTheSwitch) {
    Engine::Runtime runtime;
    auto* device = dynamic_cast<Engine::DesktopHapticsDevice*>(&runtime.GetService<Engine::HapticsService>().GetDevice());
    ASSERT_NE(device, nullptr);
    device->Initialize();
    EXPECT_TRUE(device->IsInitialized());
    // Capture starts after Initialize, so the exact comparison below sees only what SetActive and
    // Vibrate log.
    TestSupport::LogCapture log;
    device->SetActive(false);
    device->Vibrate();
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"debug: Haptic vibration"}));
    device->Release();
    EXPECT_FALSE(device->IsInitialized());
}

// A long session keeps only the recent pulses: memory stays flat however many levels are played.
TEST(DesktopHapticsRecord, KeepsTheMostRecentPulsesOnly) {
    TestSupport::LogCapture log;
    Engine::DesktopHapticsDevice device;
    const std::size_t total = Engine::DesktopHapticsDevice::kKeptFelt * 4 + 3;
    // Only the last pulse is Failure, which tells the newest apart from the rest. No setter is
    // called, so this relies on a new device being active and supporting patterns: with fallback
    // off, nothing would be recorded otherwise.
    for (std::size_t i = 0; i < total; ++i) device.Trigger(i + 1 == total ? HapticPattern::Failure : HapticPattern::LightImpact, false, false);
    EXPECT_EQ(device.GetFelt().size(), Engine::DesktopHapticsDevice::kKeptFelt);
    // The count covers dropped pulses too, unlike the size of the kept list.
    EXPECT_EQ(device.GetFeltCount(), total);
    EXPECT_EQ(device.GetFelt().back().pattern, HapticPattern::Failure) << "the newest is kept, the oldest dropped";
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), 0u) << "single pulses are debug lines";
    device.ClearFelt();
    EXPECT_TRUE(device.GetFelt().empty());
    EXPECT_EQ(device.GetFeltCount(), 0u);
}

TEST(DeviceInfo, ReadsTheMachineAndValidatesSettings) {
    Engine::Runtime runtime;
    auto& info = runtime.GetService<Engine::DeviceInfo>();
    EXPECT_GT(info.GetSystemMemoryMB(), 0);
    // From here the setters override what was read from the machine, so the expected values are
    // the same on any computer.
    info.SetSystemMemoryMB(1024);
    info.SetScreenResolution(720, 1280);
    info.SetInternetReachability(Engine::InternetReachability::NotReachable);
    EXPECT_EQ(info.GetSystemMemoryMB(), 1024);
    EXPECT_EQ(info.GetScreenWidth(), 720);
    EXPECT_EQ(info.GetInternetReachability(), Engine::InternetReachability::NotReachable);
    EXPECT_THROW(info.SetScreenResolution(0, 100), std::invalid_argument);
    EXPECT_THROW(info.SetQualityLevel(-1), std::invalid_argument);
}
