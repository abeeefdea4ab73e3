#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Routines/Routine.h"

namespace Engine {

class Component;
class RoutineScheduler;

// One started routine with every routine it awaits. The task owns the root frame; nested and
// parallel frames are owned by the frames that await them, so destroying the root frees them all.
struct RoutineTask : std::enable_shared_from_this<RoutineTask> {
    std::uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;
    Ref<Component> owner;       // null for routines the runtime runs on its own
    bool hasOwner = false;
    Routine root;
    bool finished = false;
    bool stopped = false;
    int resumeDepth = 0;        // > 0 while one of its frames executes
    std::size_t slot = 0;       // index in the scheduler's task list
    // Links in the owner's list of routines while listed there (listedOwner set), so stopping
    // an owner's routines walks only its own.
    Component* listedOwner = nullptr;
    RoutineTask* ownerPrev = nullptr;
    RoutineTask* ownerNext = nullptr;
};

}  // namespace Engine
