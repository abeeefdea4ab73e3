/*
 * Measures in game time how long a transition driver takes to run its transitions side by side or
 * one after another. Each test transition merely waits for a set time. A small component hosts the
 * routine that awaits the driver and stores the finishing time, while the tests step the runtime
 * by hand until that time appears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "Corvel/Transitions/TransitionDriver.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Routines/Awaitables.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::Transitions::ITransition;
using Ombrix::Corvel::Transitions::TransitionDriver;

class SecondsTransition : public ITransition {
public:
    double Seconds = 0.0;
    Engine::Routine GetTransitionRoutine() override { co_await Engine::WaitForSeconds{Seconds}; }
};

// Runs a driver and notes the game time at which it finished.
class DriverRunner : public Engine::Component {
public:
    // Stays empty until the driver's routine has ended, so it also serves as the flag the tests
    // wait on.
    std::optional<double> finishedAt;
    // The routine keeps a reference to the driver across its waits, so the driver must outlive it.
    void Run(TransitionDriver& driver) { StartRoutine(RunDriver(driver)); }

private:
    Engine::Routine RunDriver(TransitionDriver& driver) {
        co_await driver.ExecuteTransition();
        finishedAt = Engine::Runtime::Current().GetTime().time;
    }
};

}  // namespace

ENGINE_CONTENT_TYPE(SecondsTransition) { type.Base<ITransition>().Field("Seconds", &SecondsTransition::Seconds); }

namespace {

struct DriverCase {
    const char* name;
    bool sequential;
    std::vector<double> seconds;
    double expectedSeconds;
};
void PrintTo(const DriverCase& c, std::ostream* os) { *os << c.name; }

class TransitionDriverTest : public TestSupport::RuntimeFixture, public ::testing::WithParamInterface<DriverCase> {
protected:
    TransitionDriverTest() : RuntimeFixture(0.05) {}
};

TEST_P(TransitionDriverTest, FinishesWhenTheTransitionsHave) {
    TransitionDriver driver;
    driver.ExecuteSequential = GetParam().sequential;
    for (double s : GetParam().seconds) {
        auto t = std::make_unique<SecondsTransition>();
        t->Seconds = s;
        driver.Transitions.push_back(std::move(t));
    }
    Step();  // time moves on before the driver starts, so the start is not at zero
    auto* runner = Engine::SceneObject::Create("Runner")->AddComponent<DriverRunner>();
    const double startedAt = runtime->GetTime().time;
    runner->Run(driver);
    // The frame limit turns a driver that never finishes into a failed assertion instead of a test
    // that hangs.
    for (int frame = 0; frame < 100 && !runner->finishedAt; ++frame) Step();
    ASSERT_TRUE(runner->finishedAt.has_value());
    EXPECT_NEAR(*runner->finishedAt - startedAt, GetParam().expectedSeconds, 1e-6);
}

// Waits of 0.5 and 1.0 seconds take the longer one, 1.0, in parallel and their sum, 1.5, in
// sequence. An empty list takes no time in either mode.
INSTANTIATE_TEST_SUITE_P(Table, TransitionDriverTest,
                         ::testing::Values(DriverCase{"EmptyParallel", false, {}, 0.0}, DriverCase{"EmptySequential", true, {}, 0.0},
                                           DriverCase{"Parallel", false, {0.5, 1.0}, 1.0},
                                           DriverCase{"Sequential", true, {0.5, 1.0}, 1.5}));

// Shares the fixture of the table tests but has no parameter of its own, so GetParam must not be
// called here.
TEST_F(TransitionDriverTest, AnEmptyListFinishesInTheFrameItStarts) {
    TransitionDriver driver;
    auto* runner = Engine::SceneObject::Create("Runner")->AddComponent<DriverRunner>();
    const auto frame = runtime->GetTime().frameCount;
    runner->Run(driver);
    // With nothing to wait for, the routine runs through to its end inside Run, before that call
    // returns.
    ASSERT_TRUE(runner->finishedAt.has_value());  // no Step: the same call
    EXPECT_EQ(runtime->GetTime().frameCount, frame);
}

}  // namespace
