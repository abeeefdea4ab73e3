/*
 * Supplies the fallback behaviour behind the analytics facade. Each report method only logs a
 * warning with its own name, so a subclass can override just the reports it supports. The
 * readiness query throws instead, so a manager used with RunWhenReady has to override it.
 * RunWhenReady polls that query from a routine and then runs the caller's action once.
 */
#include "Corvel/Analytics/AnalyticsManager.h"

#include <stdexcept>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Routines/Awaitables.h"

namespace Ombrix::Corvel::Analytics {
namespace {
std::string NotImplementedText(const char* method) { return std::string("Analytics method '") + method + "' not implemented."; }

// Both parameters are taken by value because they must live in the coroutine across its waits. The
// Ref is looked up again on each pass, so the routine ends without running the action once there
// is no manager.
Engine::Routine WaitUntilReady(Engine::Ref<AnalyticsManager> manager, std::function<void()> action) {
    while (true) {
        AnalyticsManager* m = manager.Get();
        if (m == nullptr) co_return;
        // Tested before waiting: a manager that is ready on the third check has cost two NextFrame
        // waits.
        if (m->IsAnalyticsReady()) break;
        co_await Engine::NextFrame{};
    }
    // Calling an empty std::function would throw.
    if (action) action();
}
}  // namespace

void AnalyticsManager::NotImplemented(const char* method) { Engine::Log::Warning(NotImplementedText(method), this); }

void AnalyticsManager::ReportLevelStarted(int, bool, bool, const std::string&) { NotImplemented("ReportLevelStarted"); }
void AnalyticsManager::ReportLevelCompleted(int, bool, bool, const std::string&) { NotImplemented("ReportLevelCompleted"); }
void AnalyticsManager::ReportPhaseStarted(int, int, const std::string&, bool, const std::string&, int) {
    NotImplemented("ReportPhaseStarted");
}
void AnalyticsManager::ReportPhaseCompleted(int, int, const std::string&, bool, const std::string&, int) {
    NotImplemented("ReportPhaseCompleted");
}
void AnalyticsManager::ReportButtonClick(const std::string&) { NotImplemented("ReportButtonClick"); }
void AnalyticsManager::ReportItemUnlockedEvent(const std::string&) { NotImplemented("ReportItemUnlockedEvent"); }
void AnalyticsManager::ReportRVButtonImpression(const std::string&, bool) { NotImplemented("ReportRVButtonImpression"); }
void AnalyticsManager::ReportRVButtonClick(const std::string&, bool) { NotImplemented("ReportRVButtonClick"); }
void AnalyticsManager::ReportRVButtonWatched(const std::string&) { NotImplemented("ReportRVButtonWatched"); }
void AnalyticsManager::ReportEvent(const std::string&, const std::map<std::string, std::any>&) { NotImplemented("ReportEvent"); }

bool AnalyticsManager::IsAnalyticsReady() { throw std::logic_error(NotImplementedText("IsAnalyticsReady")); }

bool AnalyticsManager::IsOnline() {
    return Engine::Runtime::Current().GetService<Engine::DeviceInfo>().GetInternetReachability() !=
           Engine::InternetReachability::NotReachable;
}

// The routine is started on owner, not on the manager, which it holds only through a Ref.
void AnalyticsManager::RunWhenReady(Engine::Component& owner, std::function<void()> analyticsAction) {
    owner.StartRoutine(WaitUntilReady(Engine::Ref<AnalyticsManager>(this), std::move(analyticsAction)));
}

}  // namespace Ombrix::Corvel::Analytics

ENGINE_CONTENT_TYPE(Ombrix::Corvel::Analytics::AnalyticsManager) {
    type.Base<Ombrix::Kerno::SingletonBehaviour<Ombrix::Corvel::Analytics::AnalyticsManager>>().Abstract();
}
