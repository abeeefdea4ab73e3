#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "Kerno/SettingsAsset.h"

namespace Ombrix::Corvel::InteractionTool {

// Where the interaction tool rests and sits relative to the finger, and how the visible tool
// is scaled and turned.
class InteractionToolPositionSettings : public Kerno::SettingsAsset<InteractionToolPositionSettings> {
public:
    glm::vec2 idlePosition{0.0f};
    glm::vec2 fingerOffset{0.0f};
    float scale = 0.0f;  // content must set it
    glm::vec3 idleRotation{0.0f};
    glm::vec3 interactionRotation{0.0f};
    bool faceInteractionObject = false;
    glm::vec3 hintUpVector{0.0f, 1.0f, 0.0f};
    glm::vec3 trackAxes{1.0f};

    const glm::vec2& IdlePosition() const { return idlePosition; }
    const glm::vec2& FingerOffset() const { return fingerOffset; }
    float Scale() const { return scale; }
    const glm::vec3& IdleRotation() const { return idleRotation; }
    const glm::vec3& InteractionRotation() const { return interactionRotation; }
    bool FaceInteractionObject() const { return faceInteractionObject; }
    const glm::vec3& HintUpVector() const { return hintUpVector; }
    const glm::vec3& TrackAxes() const { return trackAxes; }

    // A scale of 0 (the default) would hide the visible tool: content must set it.
    void LoadFromJson(const Engine::Json& json, Engine::LoadContext& ctx) override;
};

}  // namespace Ombrix::Corvel::InteractionTool
