#pragma once

namespace Engine {

class Runtime;

enum class InternetReachability { NotReachable, ViaCarrierData, ViaLocalArea };

const char* ToString(InternetReachability reachability);

// What the game may ask about the device (Runtime::GetService<DeviceInfo>()). On a desktop the
// memory is the machine's; everything else is a setting, so tests can play a weak phone or one
// that is offline.
class DeviceInfo {
public:
    explicit DeviceInfo(Runtime& runtime);

    int GetSystemMemoryMB() const { return systemMemoryMB_; }
    void SetSystemMemoryMB(int megabytes) { systemMemoryMB_ = megabytes; }

    int GetScreenWidth() const { return screenWidth_; }
    int GetScreenHeight() const { return screenHeight_; }
    // Throws std::invalid_argument unless both are positive.
    void SetScreenResolution(int width, int height);

    int GetQualityLevel() const { return qualityLevel_; }
    // Throws std::invalid_argument for a negative level.
    void SetQualityLevel(int level);

    // Frames per second the game asks for; -1 means the platform's default.
    int GetTargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

    InternetReachability GetInternetReachability() const { return reachability_; }
    void SetInternetReachability(InternetReachability reachability) { reachability_ = reachability; }

    // The machine's physical memory in megabytes, 0 when unknown.
    static int ReadSystemMemoryMB();

private:
    int systemMemoryMB_;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    int qualityLevel_ = 2;
    int targetFrameRate_ = 60;
    InternetReachability reachability_ = InternetReachability::ViaLocalArea;
};

}  // namespace Engine
