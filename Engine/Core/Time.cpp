/*
 * Answers time queries from the TimeState of the current Runtime, looked up afresh on each call,
 * and narrows the double readings to float except through State and FrameCount.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Runtime.h"

namespace Engine {
namespace {
const TimeState& Current() {
    // Static because Current returns a reference that must outlive the call; its times are zero
    // but its timeScale is 1.
    static const TimeState kEmpty;
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->GetTime() : kEmpty;
}
}  // namespace

float Time::DeltaTime() { return static_cast<float>(Current().deltaTime); }
float Time::TimeSinceStart() { return static_cast<float>(Current().time); }
float Time::UnscaledDeltaTime() { return static_cast<float>(Current().unscaledDeltaTime); }
float Time::UnscaledTime() { return static_cast<float>(Current().unscaledTime); }
float Time::TimeScale() { return static_cast<float>(Current().timeScale); }
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0; without a runtime the call does nothing.
    if (Runtime* rt = Runtime::TryCurrent()) rt->GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::SmoothDeltaTime() { return static_cast<float>(Current().smoothDeltaTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Current().realtimeSinceStartup); }
std::uint64_t Time::FrameCount() { return Current().frameCount; }
const TimeState& Time::State() { return Current(); }

}  // namespace Engine
