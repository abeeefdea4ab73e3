#pragma once
#include "Engine/Core/Component.h"
#include "Kerno/BB/IInjectable.h"

namespace Ombrix::Kerno::BB {

// Base of components injected from a blackboard. BB is set at run time by the component's owner
// (the level controller for phases); subclasses override InjectFromBB to read BB->Get<X>().
class InjectableBehaviour : public Engine::Component, public IInjectable {
public:
    Blackboard* GetBB() const override { return bb_; }
    void SetBB(Blackboard* bb) override { bb_ = bb; }
    void InjectFromBB() override {}

private:
    Blackboard* bb_ = nullptr;
};

}  // namespace Ombrix::Kerno::BB
