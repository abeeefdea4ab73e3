// The target group and its framing as content sees them.
#include "Engine/Cameras/CameraTargetGroup.h"
#include "Engine/Cameras/TargetGroupFraming.h"
#include "Engine/Content/TypeBuilder.h"

// The strings are the names content files spell, bound here to members that may be named
// otherwise: a member can be renamed freely, while a changed string no longer matches the files
// already written.
ENGINE_CONTENT_TYPE(Engine::CameraTargetGroup::Target) {
    using T = Engine::CameraTargetGroup::Target;
    type.Field("Target", &T::target).Field("Weight", &T::weight).Field("Radius", &T::radius);
}

ENGINE_CONTENT_TYPE(Engine::CameraTargetGroup) {
    type.Base<Engine::Component>().Field("Targets", &Engine::CameraTargetGroup::Targets);
}

// hasFraming_ and framed_ are not registered: they are state built up while running.
ENGINE_CONTENT_TYPE(Engine::TargetGroupFraming) {
    using T = Engine::TargetGroupFraming;
    type.Base<Engine::Component>()
        .Field("TargetGroup", &T::targetGroup)
        .Field("Damping", &T::damping)
        .Field("Padding", &T::padding)
        .Field("MinDistance", &T::minDistance)
        .Field("MaxDistance", &T::maxDistance);
}
