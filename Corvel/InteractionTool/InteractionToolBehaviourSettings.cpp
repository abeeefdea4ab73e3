/*
 * Registers the behaviour settings with the content system: display names for the two enums, and a
 * table that ties each content key to a data member. The defaults live in the header, and no value
 * is range-checked here. A new setting needs a member there and a Field entry here before content
 * can set it.
 */
#include "Corvel/InteractionTool/InteractionToolBehaviourSettings.h"

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

using Ombrix::Corvel::InteractionTool::InteractionToolBehaviourSettings;

namespace {

// The lambda runs while this translation unit's statics are initialised, so the names are set as a
// side effect of initialising the bool. Its value is never read, hence maybe_unused.
[[maybe_unused]] const bool kEnumNames = [] {
    using S = InteractionToolBehaviourSettings;
    // Each enumerator is paired with its name by hand, so one added to the enum has no name until
    // it is listed here too.
    Engine::EnumNames<S::MovingPlaneType>::Set(
        {{"Camera", S::MovingPlaneType::Camera}, {"Table", S::MovingPlaneType::Table}, {"Custom", S::MovingPlaneType::Custom}});
    Engine::EnumNames<S::ObjectInteractionType>::Set(
        {{"SnapToObject", S::ObjectInteractionType::SnapToObject}, {"StayOnMovingPlane", S::ObjectInteractionType::StayOnMovingPlane}});
    return true;
}();

}  // namespace

ENGINE_CONTENT_TYPE(Ombrix::Corvel::InteractionTool::InteractionToolBehaviourSettings) {
    using S = InteractionToolBehaviourSettings;
    // The strings are the keys content uses and are independent of the C++ names: a member can be
    // renamed freely, a string cannot without changing content.
    type.Base<Ombrix::Kerno::SettingsAsset<S>>()
        .Field("movingPlane", &S::movingPlane)
        .Field("movingPlaneCameraDistance", &S::movingPlaneCameraDistance)
        .Field("movingPlaneTableHeight", &S::movingPlaneTableHeight)
        .Field("customMovingPlaneNormal", &S::customMovingPlaneNormal)
        .Field("customMovingPlanePoint", &S::customMovingPlanePoint)
        .Field("useSphereCast", &S::useSphereCast)
        .Field("sphereCastRadius", &S::sphereCastRadius)
        .Field("objectInteraction", &S::objectInteraction)
        .Field("snapLayer", &S::snapLayer)
        .Field("customSnapRay", &S::customSnapRay)
        .Field("customSnapRayDirection", &S::customSnapRayDirection)
        .Field("customOffset", &S::customOffset)
        .Field("customOffsetDirection", &S::customOffsetDirection)
        .Field("snapOffset", &S::snapOffset)
        .Field("interactionLayer", &S::interactionLayer)
        .Field("customInteractionRay", &S::customInteractionRay)
        .Field("customInteractionRayDirection", &S::customInteractionRayDirection)
        .Field("interactionStartDelay", &S::interactionStartDelay)
        .Field("interactionStopDelay", &S::interactionStopDelay)
        .Field("movementSmoothTime", &S::movementSmoothTime)
        .Field("movementMaxSpeed", &S::movementMaxSpeed)
        .Field("rotationSmoothTime", &S::rotationSmoothTime)
        .Field("rotationMaxSpeed", &S::rotationMaxSpeed)
        .Field("getAllInteractionHits", &S::getAllInteractionHits);
}
