#pragma once
#include <functional>

#include "Kerno/BB/Blackboard.h"

namespace Ombrix::Kerno::BB {

struct BlackboardExtensions {
    // Calls the action with the blackboard's T when both are present.
    template <class T>
    static void RunSafe(const Blackboard& blackboard, const std::function<void(T*)>& action) {
        T* obj = blackboard.Get<T>();
        if (action && obj != nullptr) action(obj);
    }
};

}  // namespace Ombrix::Kerno::BB
