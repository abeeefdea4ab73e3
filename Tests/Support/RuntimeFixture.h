#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/Runtime.h"

namespace TestSupport {

// A fresh headless runtime per test, stepping at a fixed delta.
class RuntimeFixture : public ::testing::Test {
protected:
    explicit RuntimeFixture(double fixedDelta = 0.1) {
        Engine::RuntimeOptions options;
        options.fixedStep = true;
        options.fixedDelta = fixedDelta;
        runtime = std::make_unique<Engine::Runtime>(options);
    }

    void Step(int frames = 1) { runtime->RunFrames(frames); }

    std::unique_ptr<Engine::Runtime> runtime;
};

}  // namespace TestSupport
