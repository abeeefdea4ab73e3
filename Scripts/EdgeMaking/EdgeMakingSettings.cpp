/*
 * Holds the settings for laying edge tiles and turns their step list into a tween sequence for one
 * tile. LoadFromJson reports negative or non-finite times and distances; GetTileLayingSequence
 * uses the steps in list order and does not check them again.
 */
#include "Scripts/EdgeMaking/EdgeMakingSettings.h"

#include <cmath>
#include <string>

#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenManager.h"

ENGINE_CONTENT_TYPE(EdgeMakingSettings) {
    using S = EdgeMakingSettings;
    type.Base<Ombrix::Kerno::SettingsAsset<S>>()
        .Field("delayBetweenLayingTiles", &S::delayBetweenLayingTiles)
        .Field("layingStartOffset", &S::layingStartOffset)
        .Field("layingStartScaleMod", &S::layingStartScaleMod)
        .Field("layingStartEulerRotation", &S::layingStartEulerRotation)
        .Field("neighbourTileDistance", &S::neighbourTileDistance)
        .Field("layingTweenData", &S::layingTweenData);
}

Engine::Sequence EdgeMakingSettings::GetTileLayingSequence(Engine::Transform& tile) const {
    Engine::Sequence sequence = Engine::TweenManager::Get().CreateSequence();
    for (const EdgeMakingLayingTweenData& step : layingTweenData) {
        Engine::Tween tween;
        switch (step.TweenType) {
            case EdgeMakingLayingTweenType::Position:
                tween = Engine::TransformTweens::LocalMove(tile, step.VectorValue, step.Duration, false);
                break;
            case EdgeMakingLayingTweenType::Rotation:
                tween = Engine::TransformTweens::LocalRotate(tile, step.VectorValue, step.Duration, Engine::RotateMode::Shortest);
                break;
            case EdgeMakingLayingTweenType::Scale:
                tween = Engine::TransformTweens::Scale(tile, glm::vec3(step.FloatValue), step.Duration);
                break;
            default:
                // This continues the for loop, so a type outside the enum adds nothing to the
                // sequence instead of an empty tween.
                continue;
        }
        tween.SetEase(step.Ease).SetDelay(step.Delay).SetRelative(step.IsRelative);
        // Without delays, an appended move of 0.5 s, a joined scale of 0.5 s and an appended
        // rotation of 0.2 s start at 0, 0 and 0.5 s, which makes 0.7 s in all.
        if (step.ShouldAppend) {
            sequence.Append(tween);
        } else {
            sequence.Join(tween);
        }
    }
    return sequence;
}

void EdgeMakingSettings::LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) {
    // The base load has to come first, since the checks below read the fields it fills.
    SettingsAsset::LoadFromJson(json, ctx);
    // isfinite turns away NaN and infinity as well; 0 passes and means no pause between tiles.
    if (!(std::isfinite(delayBetweenLayingTiles) && delayBetweenLayingTiles >= 0.0f)) {
        ctx.Error("delayBetweenLayingTiles", "must be 0 or more seconds");
    }
    if (!(std::isfinite(neighbourTileDistance) && neighbourTileDistance >= 0.0f)) {
        ctx.Error("neighbourTileDistance", "must be 0 or more world units");
    }
    for (std::size_t i = 0; i < layingTweenData.size(); ++i) {
        const EdgeMakingLayingTweenData& step = layingTweenData[i];
        // The index leads to the faulty step: a negative Duration in the second one is reported as
        // layingTweenData[1].Duration.
        const std::string field = "layingTweenData[" + std::to_string(i) + "]";
        if (!(std::isfinite(step.Duration) && step.Duration >= 0.0f)) ctx.Error(field + ".Duration", "must be 0 or more seconds");
        if (!(std::isfinite(step.Delay) && step.Delay >= 0.0f)) ctx.Error(field + ".Delay", "must be 0 or more seconds");
    }
}
