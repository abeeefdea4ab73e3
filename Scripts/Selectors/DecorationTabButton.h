#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Color.h"
#include "Engine/UI/Image.h"

class DecorationTabs;

// A tab button of the decoration panel that shows whether its page is the one showing: its
// image takes the active colour then, the inactive one otherwise.
class DecorationTabButton : public Engine::Component {
public:
    Engine::Ref<DecorationTabs> Tabs;
    bool IsPoolTab = true;
    Engine::Ref<Engine::Image> Image;
    Engine::Color ActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color InactiveColor{0.8f, 0.8f, 0.8f, 1.0f};

    void Refresh();
    bool IsActive() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
