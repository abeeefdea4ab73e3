#include "Scripts/Autoplay/AutoplayBot.h"

#include <cmath>
#include <cstdio>

#include "Corvel/Levels/BasePhase.h"
#include "Corvel/Levels/ILevelController.h"
#include "Corvel/Levels/LevelPhase.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/LidoroLevelController.h"

namespace {

std::string Seconds(double s, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, s);
    return text;
}

// "120" for whole seconds, else one decimal.
std::string ShortSeconds(double s) {
    return std::abs(s - std::round(s)) < 1e-9 ? Seconds(s, "%.0f") : Seconds(s, "%.1f");
}

// A phase's strategy waits until its transition has played and it has entered: a finger acting
// while the camera is still on its way (from the map, say) aims at where things are not yet.
bool HasEntered(const Ombrix::Corvel::Levels::BasePhase& phase) {
    const auto* timed = dynamic_cast<const Ombrix::Corvel::Levels::LevelPhase*>(&phase);
    return timed == nullptr || timed->GetHasEnteredPhase();
}

}  // namespace

AutoplayBot::AutoplayBot(Engine::Runtime& runtime, std::uint64_t seed, double timeoutSeconds)
    : runtime_(runtime),
      input_(runtime.GetService<Engine::Input>()),
      random_(seed),
      timeout_(timeoutSeconds),
      context_(runtime, finger_, random_) {
    input_.AddSource(this);
}

AutoplayBot::~AutoplayBot() { input_.RemoveSource(this); }

Ombrix::Corvel::Levels::BasePhase* AutoplayBot::FindCurrentPhase() {
    auto* controller = dynamic_cast<LidoroLevelController*>(controller_.Get());
    if (controller == nullptr) {
        controller = runtime_.GetScenes().FindFirst<LidoroLevelController>();
        controller_ = Engine::Ref<Engine::Object>(controller);
    }
    context_.SetLevel(controller, nullptr);
    return controller ? controller->GetCurrentPhase() : nullptr;
}

void AutoplayBot::OnPhaseChanged(Ombrix::Corvel::Levels::BasePhase* phase, double now) {
    if (!phaseName_.empty()) Engine::Log::Info("Autoplay: " + phaseName_ + " done in " + Seconds(now - phaseStart_, "%.1f") + " s");
    phase_ = Engine::Ref<Engine::Object>(phase);
    phaseName_ = phase ? phase->GetSceneObject()->GetName() : std::string();
    // What a finger still meant for the last phase would reach the next one as a stale gesture
    // (a drag the next phase never saw pressed).
    finger_.Cancel();
    phaseStart_ = now;
    strategy_.reset();
    strategyName_.clear();
    if (phase == nullptr) return;
    ++phasesSeen_;
    const Engine::TypeInfo* type = Engine::TypeRegistry::FindFor(*phase);
    strategy_ = AutoplayStrategies::ForPhase(type ? type->name : std::string());
    strategyName_ = strategy_ ? strategy_->Name() : kWaiting;
    Engine::Log::Info("Autoplay: " + phaseName_ + " with " + strategyName_);
}

void AutoplayBot::Pump(Engine::Input& input) {
    if (failed_) return;
    const double now = runtime_.GetTime().time;
    Ombrix::Corvel::Levels::BasePhase* phase = FindCurrentPhase();
    if (phase != phase_.Get() || (phase == nullptr && !phaseName_.empty())) OnPhaseChanged(phase, now);
    context_.SetLevel(context_.Controller(), phase);
    if (phase != nullptr && now - phaseStart_ > timeout_) {
        Engine::Log::Error("Autoplay: " + phaseName_ + " did not complete within " + ShortSeconds(timeout_) + " s");
        failed_ = true;
        return;
    }
    if (phase != nullptr && !openingsTaken_) {
        openingsTaken_ = true;
        openings_ = AutoplayStrategies::Openings();
    }
    // The finger finishes its gestures before a strategy gives it new ones.
    if (finger_.IsIdle() && phase != nullptr) {
        if (!openings_.empty()) {
            openings_.front()->Step(context_);
            if (openings_.front()->IsDone()) openings_.erase(openings_.begin());
        } else if (strategy_ && HasEntered(*phase)) {
            strategy_->Step(context_);
        }
    }
    events_.clear();
    finger_.Advance(static_cast<float>(runtime_.GetTime().deltaTime), events_);
    for (const Engine::PointerEvent& e : events_) {
        if (e.type == Engine::PointerEventType::Down) ++gestures_;
        input.QueueEvent(e);
    }
}
