#pragma once

namespace Ombrix::Corvel::Levels {

// What a phase component switches: a scene object, a screen.
class IPhaseComponentController {
public:
    virtual ~IPhaseComponentController() = default;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

}  // namespace Ombrix::Corvel::Levels
