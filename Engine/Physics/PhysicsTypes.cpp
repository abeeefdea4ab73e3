// Content registrations of the collider shapes, so scenes and templates can author them.
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/SphereCollider.h"

ENGINE_CONTENT_TYPE(Engine::Collider) {
    using C = Engine::Collider;
    // IsTrigger is bound to a getter and setter pair, so setting it runs SetTrigger; the shapes
    // below name this abstract type as their base.
    type.Base<Engine::Component>().Abstract().Property("IsTrigger", &C::IsTrigger, &C::SetTrigger);
}

ENGINE_CONTENT_TYPE(Engine::BoxCollider) {
    using B = Engine::BoxCollider;
    // These are bound through member pointers, with no setter in between.
    type.Base<Engine::Collider>().Field("Center", &B::center).Field("Size", &B::size);
}

ENGINE_CONTENT_TYPE(Engine::SphereCollider) {
    using S = Engine::SphereCollider;
    type.Base<Engine::Collider>().Field("Center", &S::center).Field("Radius", &S::radius);
}

ENGINE_CONTENT_TYPE(Engine::CapsuleCollider) {
    using C = Engine::CapsuleCollider;
    // The strings are the names content uses, apart from the C++ member names.
    type.Base<Engine::Collider>().Field("Center", &C::center).Field("Radius", &C::radius).Field("Height", &C::height).Field("Direction", &C::direction);
}
