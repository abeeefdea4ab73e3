#pragma once
#include <memory>

#include "Engine/Core/Ref.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextMesh.h"

// The numbered marker of a house spot, coloured as completed, current or next.
class SagaLevelMarker : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> LevelMarker;
    Engine::Ref<Engine::TextMesh> LevelText;
    std::shared_ptr<Engine::Material> Completed;
    std::shared_ptr<Engine::Material> Current;
    std::shared_ptr<Engine::Material> Next;

    void SetLevel(int levelIndex, int currentLevelIndex);
    void Clear();
};
