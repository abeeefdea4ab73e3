#pragma once
#include "Engine/UI/PointerEventData.h"

namespace Engine {

// Implemented by components that want OnPointerDown from the event system.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

}  // namespace Engine
