/*
 * Switches the shop's canvas on or off; both routines finish without waiting, so a caller awaiting
 * them is not held up.
 */
#include "Scripts/Shop/ShopScreen.h"

#include "Engine/Content/TypeBuilder.h"

Engine::Routine ShopScreen::Show() {
    if (Engine::Canvas* canvas = Canvas.Get()) canvas->SetEnabled(true);
    co_return;
}

Engine::Routine ShopScreen::Hide() {
    if (Engine::Canvas* canvas = Canvas.Get()) canvas->SetEnabled(false);
    co_return;
}

ENGINE_CONTENT_TYPE(ShopScreen) { type.Base<Ombrix::Kerno::UI::UIScreen>(); }
