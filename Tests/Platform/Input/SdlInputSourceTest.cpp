/*
 * Hands made-up SDL events to the input source and checks what the input service reports once the
 * runtime has stepped. Mouse events come in window points and fingers as fractions of the window,
 * both with y down, while the service works in drawable pixels with y up. The scene has two pixels
 * to a point, so a missed scale or flip shows in the numbers.
 */
#include "Engine/Platform/Input/SdlInputSource.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"

namespace {

using Engine::Platform::SdlInputSource;

// A window of 100 x 200 points whose drawable is 200 x 400 pixels (a high-DPI screen).
struct SdlScene {
    Engine::Runtime runtime;
    // The order of these members matters: the service comes from the runtime, and the source is
    // built on the service.
    Engine::Input& input = runtime.GetService<Engine::Input>();
    SdlInputSource source{input, {200, 400}, {100, 200}};

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // Motion and button data are separate members of the SDL_Event union, so only the one that
        // belongs to the type is filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        source.HandleEvent(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        source.HandleEvent(e);
    }
    std::string Touches() {
        std::string out;
        for (const auto& t : input.GetTouches())
            out += std::to_string(t.fingerId) + "@" + std::to_string(int(t.position.x)) + "," + std::to_string(int(t.position.y)) + " ";
        return out;
    }
};

TEST(SdlInputSource, MouseIsFingerZeroInPixelsWithYUp) {
    SdlScene s;
    EXPECT_EQ(s.input.GetScreenSize(), glm::vec2(200, 400));
    s.Mouse(SDL_MOUSEMOTION, 5, 5);
    s.runtime.Step();
    // x is 5 * 2 = 10 and y is 400 - 5 * 2 = 390.
    EXPECT_EQ(s.input.GetPointerPosition(), glm::vec2(10, 390));
    s.Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    s.runtime.Step();
    EXPECT_TRUE(s.input.GetPointerDown());
    EXPECT_EQ(s.Touches(), "0@20,360 ");
    s.Mouse(SDL_MOUSEMOTION, 30, 20);
    s.Mouse(SDL_MOUSEBUTTONUP, 30, 20);
    s.runtime.Step();
    EXPECT_TRUE(s.input.GetPointerUp());
    EXPECT_EQ(s.input.GetPointerPosition(), glm::vec2(60, 360));
}

TEST(SdlInputSource, TouchesTakeTheLowestFreeIdsAndSynthesisedMouseIsSkipped) {
    SdlScene s;
    s.Finger(SDL_FINGERDOWN, 1234, 0.5f, 0.25f);
    // SDL marks mouse events it makes from touches with this id. Taken as a real mouse, it would
    // add a touch for a finger already counted.
    s.Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID);
    s.Finger(SDL_FINGERDOWN, 99, 0.0f, 1.0f);
    s.runtime.Step();
    // The first finger is at 0.5 * 200 = 100 and 400 - 0.25 * 400 = 300.
    EXPECT_EQ(s.Touches(), "0@100,300 1@0,0 ");
    s.Finger(SDL_FINGERUP, 1234, 0.5f, 0.25f);
    s.runtime.Step();
    // A second frame lets the lifted touch drop out, which frees id 0 for the next finger; that
    // finger is listed last but does not get id 2.
    s.runtime.Step();
    s.Finger(SDL_FINGERDOWN, 7, 1.0f, 0.0f);
    s.runtime.Step();
    EXPECT_EQ(s.Touches(), "1@0,0 0@200,400 ");
}

TEST(SdlInputSource, SafeAreaInsetsBecomeTheInputSafeArea) {
    SdlScene s;
    s.source.SetSafeAreaInsets({10, 20, 60, 0});
    // The insets are left, right, top and bottom in pixels: the width is 200 - 10 - 20 = 170, the
    // height 400 - 60 - 0 = 340, and y starts at the bottom inset, 0.
    EXPECT_EQ(s.input.GetSafeArea(), Engine::Rect(10, 0, 170, 340));
}

}  // namespace
