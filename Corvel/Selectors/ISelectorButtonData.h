#pragma once
#include <string>

#include "Corvel/Selectors/SelectorLockType.h"

namespace Ombrix::Corvel::UI {

// A data point shown by one selector button. The name builds the button's video location.
class ISelectorButtonData {
public:
    virtual ~ISelectorButtonData() = default;
    virtual std::string Name() const = 0;
    virtual SelectorLockType LockType() const = 0;
};

}  // namespace Ombrix::Corvel::UI
