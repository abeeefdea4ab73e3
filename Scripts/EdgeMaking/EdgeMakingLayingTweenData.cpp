/*
 * Registers the laying step struct and the names of its tween types, so that content can describe
 * a step.
 */
#include "Scripts/EdgeMaking/EdgeMakingLayingTweenData.h"

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"

namespace {

// The bool exists so that Set runs during static initialization; nothing reads it, hence
// maybe_unused.
[[maybe_unused]] const bool kLayingTweenNames = Engine::EnumNames<EdgeMakingLayingTweenType>::Set(
    {{"Position", EdgeMakingLayingTweenType::Position}, {"Rotation", EdgeMakingLayingTweenType::Rotation}, {"Scale", EdgeMakingLayingTweenType::Scale}});

}  // namespace

ENGINE_CONTENT_TYPE(EdgeMakingLayingTweenData) {
    using T = EdgeMakingLayingTweenData;
    type.Field("TweenType", &T::TweenType)
        .Field("Duration", &T::Duration)
        .Field("Delay", &T::Delay)
        .Field("Ease", &T::Ease)
        .Field("VectorValue", &T::VectorValue)
        .Field("FloatValue", &T::FloatValue)
        .Field("IsRelative", &T::IsRelative)
        .Field("ShouldAppend", &T::ShouldAppend);
}
