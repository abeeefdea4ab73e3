#pragma once

namespace Ombrix::Kerno::BB {

class Blackboard;

// A component that its owner hands a blackboard and that then reads its collaborators from it.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual Blackboard* GetBB() const = 0;
    virtual void SetBB(Blackboard* bb) = 0;
    virtual void InjectFromBB() = 0;
};

}  // namespace Ombrix::Kerno::BB
