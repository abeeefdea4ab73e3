#pragma once
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Implemented by components that want OnEndDrag from the event system.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace Engine
