#pragma once
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Implemented by components that want OnDrag from the event system.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
