/*
 * Reads the machine's physical memory once at construction and holds a screen size and quality
 * level set by callers, rejecting impossible values before storing them.
 */
#include "Engine/Device/DeviceInfo.h"

#include <unistd.h>

#include <stdexcept>

namespace Engine {

const char* ToString(InternetReachability reachability) {
    switch (reachability) {
        case InternetReachability::NotReachable: return "NotReachable";
        case InternetReachability::ViaCarrierData: return "ViaCarrierData";
        case InternetReachability::ViaLocalArea: return "ViaLocalArea";
    }
    return "Unknown";
}

DeviceInfo::DeviceInfo(Runtime&) : systemMemoryMB_(ReadSystemMemoryMB()) {}

int DeviceInfo::ReadSystemMemoryMB() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf returns -1 when it cannot tell, so 0 here means unknown.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Multiplied in 64 bits before dividing: 4,194,304 pages of 4096 bytes give 16384.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void DeviceInfo::SetScreenResolution(int width, int height) {
    // Both sides are checked before either is stored, so a throw leaves the old resolution whole.
    if (width <= 0 || height <= 0) throw std::invalid_argument("a screen resolution must be positive");
    screenWidth_ = width;
    screenHeight_ = height;
}

void DeviceInfo::SetQualityLevel(int level) {
    if (level < 0) throw std::invalid_argument("a quality level cannot be negative");
    qualityLevel_ = level;
}

}  // namespace Engine
