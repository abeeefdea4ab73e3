// Virtual cameras, blends and the blender as content sees them.
#include "Engine/Cameras/CameraBlendDefinition.h"
#include "Engine/Cameras/CameraBlender.h"
#include "Engine/Cameras/VirtualCamera.h"
#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

namespace {

using Engine::CameraBlendDefinition;
using Engine::CameraBlender;

// Runs during static initialisation for its side effect; the stored value only gives the lambda
// something to initialise.
const bool kEnumNames = [] {
    using S = CameraBlendDefinition::Style;
    // Listed by hand, so a style added to the enum has no name here until it gets its own entry.
    Engine::EnumNames<S>::Set({{"Cut", S::Cut}, {"EaseInOut", S::EaseInOut}, {"EaseIn", S::EaseIn},
                               {"EaseOut", S::EaseOut}, {"HardIn", S::HardIn}, {"HardOut", S::HardOut},
                               {"Linear", S::Linear}, {"Custom", S::Custom}});
    Engine::EnumNames<CameraBlender::UpdateMode>::Set(
        {{"AfterUpdates", CameraBlender::UpdateMode::AfterUpdates}, {"Manual", CameraBlender::UpdateMode::Manual}});
    return true;
}();

}  // namespace

// The names are strings apart from the members, so renaming a member in C++ leaves the name in
// content unchanged.
ENGINE_CONTENT_TYPE(Engine::CameraBlendDefinition) {
    using T = Engine::CameraBlendDefinition;
    type.Field("Style", &T::style).Field("Time", &T::time).Field("CustomCurve", &T::customCurve);
}

ENGINE_CONTENT_TYPE(Engine::VirtualCamera) {
    using T = Engine::VirtualCamera;
    type.Base<Engine::Component>().Field("Priority", &T::priority).Field("FieldOfView", &T::fieldOfView);
}

// DefaultBlend has the blend definition type registered above, and UpdateMode is an enum named in
// the table at the top. The state of a running blend is not registered.
ENGINE_CONTENT_TYPE(Engine::CameraBlender) {
    using T = Engine::CameraBlender;
    type.Base<Engine::Component>().Field("UpdateMode", &T::updateMode).Field("DefaultBlend", &T::defaultBlend);
}
