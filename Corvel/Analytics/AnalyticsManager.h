#pragma once
#include <any>
#include <functional>
#include <map>
#include <string>

#include "Kerno/SingletonBehaviour.h"

namespace Ombrix::Corvel::Analytics {

// The one facade for analytics reports. The base only warns that a report is not implemented;
// the game's subclass decides where reports go.
class AnalyticsManager : public Kerno::SingletonBehaviour<AnalyticsManager> {
public:
    virtual void ReportLevelStarted(int startedLevelIndex, bool isRestart, bool isSpecial, const std::string& specialLevelType);
    virtual void ReportLevelCompleted(int completedLevelIndex, bool isRestart, bool isSpecial, const std::string& specialLevelType);
    virtual void ReportPhaseStarted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                                    const std::string& specialLevelType, int specialLevelId);
    virtual void ReportPhaseCompleted(int levelIndex, int phaseId, const std::string& phaseName, bool isSpecialLevel,
                                      const std::string& specialLevelType, int specialLevelId);
    virtual void ReportButtonClick(const std::string& buttonAction);
    virtual void ReportItemUnlockedEvent(const std::string& itemId);
    virtual void ReportRVButtonImpression(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonClick(const std::string& rvLocation, bool adReady);
    virtual void ReportRVButtonWatched(const std::string& rvLocation);
    virtual void ReportEvent(const std::string& eventName, const std::map<std::string, std::any>& eventParams);
    // Throws std::logic_error unless a subclass provides it.
    virtual bool IsAnalyticsReady();
    // True when the device reports any internet reachability.
    virtual bool IsOnline();

    // Creates T as a non-persistent singleton under "[Singletons]" unless a manager exists.
    template <class T>
    static AnalyticsManager* AddAnalyticsOnSceneIfMissing() {
        return CreateIfDoesntExist<T>(false);
    }

    // Checks IsAnalyticsReady once per frame on `owner` and runs the action the first time it is.
    void RunWhenReady(Engine::Component& owner, std::function<void()> analyticsAction);

private:
    void NotImplemented(const char* method);
};

}  // namespace Ombrix::Corvel::Analytics
