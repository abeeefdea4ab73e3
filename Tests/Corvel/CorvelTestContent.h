#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Core/Runtime.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Engine/Storage/ScopedDataFolder.h"
#include "Tests/Support/LogCapture.h"

namespace CorvelTests {

// A content folder and a data folder of their own, and a headless runtime that can be closed and
// opened again on the same saved data, the way a second run of the game would.
class RunFixture : public ::testing::Test {
protected:
    explicit RunFixture(double fixedDelta = 0.1) : fixedDelta_(fixedDelta) { OpenRun(); }
    ~RunFixture() override { runtime.reset(); }

    void OpenRun() {
        runtime.reset();
        Engine::RuntimeOptions options;
        options.fixedDelta = fixedDelta_;
        runtime = std::make_unique<Engine::Runtime>(options);
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
    }
    // Content written after the database first looked at the folder needs a rescan.
    void Rescan() { runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root()); }
    void Step(int frames = 1) { runtime->RunFrames(frames); }

    TestSupport::ScopedDataFolder data;
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
    std::unique_ptr<Engine::Runtime> runtime;

private:
    double fixedDelta_;
};

}  // namespace CorvelTests
