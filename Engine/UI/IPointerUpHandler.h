#pragma once
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Implemented by components that want OnPointerUp from the event system.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace Engine
