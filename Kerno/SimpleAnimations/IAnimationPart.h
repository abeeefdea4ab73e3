#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"

namespace Ombrix::Kerno::SimpleAnimations {

// One step of an AnimationSequence: a routine that plays it and ends when it is done.
class IAnimationPart : public Engine::Object {
public:
    virtual Engine::Routine DoAnimation() = 0;
    // False (after one error naming the field) when the part cannot play.
    virtual bool Validate(const Engine::Object* context) const { (void)context; return true; }
};

}  // namespace Ombrix::Kerno::SimpleAnimations
