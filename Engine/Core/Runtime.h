#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "Engine/Core/FrameSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {

class Component;
class SceneObject;

struct RuntimeOptions {
    // Fixed step: every Step() advances by fixedDelta (headless, tests). Otherwise the real
    // clock decides the delta (window).
    bool fixedStep = true;
    double fixedDelta = 1.0 / 60.0;
    // Seeds the game's random numbers (tween shakes, sound variation), so runs can repeat.
    std::uint64_t seed = 0;
};

// The frame loop. One runtime is current at a time (the most recently constructed one).
//
// Frame step order: advance time; Input stage; start hooks; frame updates; routines;
// AfterRoutines stage (tweens); after-all-updates hooks; end-of-frame routines; deferred
// destruction; Present stage.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame with the configured delta (fixed or real clock).
    void Step();
    // One frame with an explicit unscaled delta.
    void Step(double unscaledDelta);
    void RunFrames(int count);

    const RuntimeOptions& GetOptions() const { return options_; }
    TimeState& GetTime() { return time_; }
    SceneManager& GetScenes() { return *scenes_; }
    RoutineScheduler& GetRoutines() { return routines_; }

    void RequestQuit() { quitRequested_ = true; }
    bool IsQuitRequested() const { return quitRequested_; }

    // Engine services owned by the runtime, created on first use and destroyed after the
    // scenes, in reverse creation order. T must be constructible from Runtime&.
    template <class T>
    T& GetService() {
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.instance.get());
        }
        auto instance = std::make_shared<T>(*this);
        T& ref = *instance;
        services_.push_back({std::type_index(typeid(T)), std::move(instance)});
        return ref;
    }
    template <class T>
    T* FindService() {
        for (auto& s : services_) {
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.instance.get());
        }
        return nullptr;
    }

    void AddSystem(FrameStage stage, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Hooks that must run before the first scene loads register here statically; the scene
    // loader (or the program) calls RunStartupHooksOnce before it builds the first scene. They run
    // by `order`, then by name, never in the order they happened to register in.
    using StartupHook = void (*)();
    static void RegisterStartupHook(const char* name, StartupHook hook, int order = 0);
    void RunStartupHooksOnce();
    bool HaveStartupHooksRun() const { return startupHooksRan_; }

    // Counts for the debug overlay and tests.
    std::size_t UpdatingComponentCount() const;

    // Lifecycle plumbing used by the engine core.
    void QueueStart(Component& c);
    void RegisterUpdate(Component& c);
    void UnregisterUpdate(Component& c);
    void QueueDestroy(SceneObject& o);
    void QueueDestroy(Component& c);

private:
    void RunStage(FrameStage stage);
    void RunStartHooks();
    void RunUpdates(bool afterAll);
    void RunDeferredDestruction();
    void CompactUpdateList();

    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> instance;
    };
    struct SystemEntry {
        FrameStage stage;
        FrameSystem* system;
    };

    RuntimeOptions options_;
    TimeState time_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<ServiceEntry> services_;
    std::vector<SystemEntry> systems_;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Component*> updateList_;
    std::size_t updateHoles_ = 0;
    int iteratingUpdates_ = 0;
    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::chrono::steady_clock::time_point lastStep_;
    std::chrono::steady_clock::time_point startedAt_;
    bool firstStep_ = true;
    bool quitRequested_ = false;
    bool startupHooksRan_ = false;
    Runtime* previous_ = nullptr;
};

}  // namespace Engine
