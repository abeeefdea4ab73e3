/*
 * Shows a spot's level number and picks the marker's material by comparing it with the current
 * level; a cleared marker is deactivated until SetLevel turns it on again.
 */
#include "Scripts/Saga/SagaLevelMarker.h"

#include <string>

#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"

void SagaLevelMarker::SetLevel(int levelIndex, int currentLevelIndex) {
    GetSceneObject()->SetActive(true);
    if (Engine::TextMesh* text = LevelText.Get()) text->text = std::to_string(levelIndex);
    // With a current level of 5, number 4 gets Completed, 5 gets Current and 6 gets Next.
    const std::shared_ptr<Engine::Material>& material = levelIndex < currentLevelIndex ? Completed : levelIndex > currentLevelIndex ? Next : Current;
    if (Engine::Renderer* renderer = LevelMarker.Get()) renderer->SetSharedMaterial(material.get());
}

void SagaLevelMarker::Clear() {
    GetSceneObject()->SetActive(false);
    if (Engine::TextMesh* text = LevelText.Get()) text->text.clear();
}

ENGINE_CONTENT_TYPE(SagaLevelMarker) {
    type.Field("LevelMarker", &SagaLevelMarker::LevelMarker)
        .Field("LevelText", &SagaLevelMarker::LevelText)
        .Field("Completed", &SagaLevelMarker::Completed)
        .Field("Current", &SagaLevelMarker::Current)
        .Field("Next", &SagaLevelMarker::Next);
}
