#pragma once

namespace Engine {

class Collider;

// Mix into a component to hear trigger overlaps of colliders on its object. Each pair that
// starts overlapping is reported once (enter) until it stops (exit), to the active and enabled
// receivers of both objects.
class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace Engine
