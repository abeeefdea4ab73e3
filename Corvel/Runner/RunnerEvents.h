/*
 * Names the event types that hand a runner component to their listeners by reference, for which
 * forward declarations are enough.
 */
#pragma once
#include "Engine/Core/Event.h"

namespace Ombrix::Corvel::Runner {

class Fader;
class Hazard;
class PowerUp;
class RunnerController;

// The runner's typed one-argument events.
using HazardEvent = Engine::Event<Hazard&>;
using PowerUpEvent = Engine::Event<PowerUp&>;
using FaderEvent = Engine::Event<Fader&>;
using RunnerControllerEvent = Engine::Event<RunnerController&>;

}  // namespace Ombrix::Corvel::Runner
