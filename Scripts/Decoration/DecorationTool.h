#pragma once
#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Decoration/Decoration.h"
#include "Scripts/Decoration/DecorationsController.h"

// The finger's side of decorating: a held touch that began away from the UI places the chosen
// decoration on each ghost it passes over, or in erase mode removes each placed one it touches.
class DecorationTool : public Engine::Component {
public:
    Engine::Event<> OnDecorationPlaced;
    Engine::Event<> OnDecorationErased;

    void SetDecorationsController(DecorationsController* controller) { decorationsController = controller; }
    DecorationsController* GetDecorationsController() const { return decorationsController.Get(); }
    void SetDecoration(std::shared_ptr<Decoration> decoration);
    void SetEraseMode();
    void Restart();
    bool IsEraseMode() const { return eraseMode; }
    std::vector<DecorationAsset*> GetPlacedDecorations() const;

protected:
    void OnUpdate() override;

private:
    Engine::Ref<DecorationsController> decorationsController;
    bool eraseMode = false;
    bool mouseDown = false;
};
