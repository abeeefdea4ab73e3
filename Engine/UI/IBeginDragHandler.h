#pragma once
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Implemented by components that want OnBeginDrag from the event system.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
