#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/UI/IPointerClickHandler.h"

namespace Engine {

// Raises OnClick for every click the event system sends to its object.
class PointerClickListener : public Component, public IPointerClickHandler {
public:
    Event<const PointerEventData&> OnClick;

    void OnPointerClick(const PointerEventData& data) override { OnClick.Invoke(data); }
};

}  // namespace Engine
