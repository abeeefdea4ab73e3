#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Content/Template.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Ombrix::Corvel::Levels {
class LevelPhase;
}

namespace Ombrix::Corvel::UI {

class LevelPhaseIndicator;

// The row of phase markers of a level: one per phase that shows an indicator (and does not skip
// itself), the current one highlighted, finished ones completed. The row is visible exactly
// while the current phase has a marker. The level controller builds it at each level reset and
// moves it on at every phase transition.
class LevelPhaseProgress : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> IndicatorsHolder;
    std::shared_ptr<Engine::Template> LevelPhaseIndicatorTemplate;

    void Setup(const std::vector<Levels::LevelPhase*>& phases, bool isRestart);
    void Clear();
    void SetCurrent(const Levels::LevelPhase* phase);
    void SetCompleted(const Levels::LevelPhase* phase);
    // Shows the holder exactly when `phase` has a marker; returns that.
    bool ShowIndicators(const Levels::LevelPhase* phase);

    LevelPhaseIndicator* GetIndicator(const Levels::LevelPhase* phase) const;
    std::size_t IndicatorCount() const { return indicators.size(); }

private:
    // In phase order; phases are held weakly, markers too (they live under the holder).
    std::vector<std::pair<Engine::Ref<Levels::LevelPhase>, Engine::Ref<LevelPhaseIndicator>>> indicators;
};

}  // namespace Ombrix::Corvel::UI
