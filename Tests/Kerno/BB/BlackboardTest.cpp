/*
 * Pins down how Blackboard keys objects by class and what it logs. A table of short scripts runs
 * against a fresh blackboard with two objects of a derived class, and each row states what lookup
 * by the derived and by the base class must then return, along with the exact warnings. Separate
 * tests cover plain structs, engine objects that get destroyed, and the helpers that call a
 * function only when there is an object to pass.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Kerno/BB/Blackboard.h"
#include "Kerno/BB/BlackboardExtensions.h"
#include "Kerno/EngineObjectExtensions.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Kerno::BB::Blackboard;

// The virtual destructor makes the type polymorphic, so the real class of an object can be told
// through a Level pointer. The row that adds through a base pointer depends on that.
struct Level {
    virtual ~Level() = default;
    int number = 0;
};
struct LidoroLevel : Level {};
struct Plain {
    int value = 0;
};

// The messages name the class used as the key. The UpdateDerived row therefore expects 'Level' in
// place of 'LidoroLevel'.
const std::string kAddAgainLevel = "You are adding a new object of type 'LidoroLevel' to the storage while there is another of that type in there";
const std::string kUpdateMissing = "You are updating an object of type 'LidoroLevel' to the storage but there is no object that type in there, adding instead";

// One row of the table. The two objects exist only inside the test body, so the expected results
// are functions that pick one of them instead of fixed pointers.
struct BBCase {
    const char* name;
    std::function<void(Blackboard&, LidoroLevel&, LidoroLevel&)> script;
    const LidoroLevel* (*expectDerived)(LidoroLevel&, LidoroLevel&);  // Get<LidoroLevel>()
    const LidoroLevel* (*expectBase)(LidoroLevel&, LidoroLevel&);     // Get<Level>()
    std::vector<std::string> warnings;
};
// Lets GoogleTest print a row by its name, as a std::function has no readable form.
void PrintTo(const BBCase& c, std::ostream* os) { *os << c.name; }

// The three possible answers of a lookup, written as functions to fit the pointers in BBCase.
const LidoroLevel* None(LidoroLevel&, LidoroLevel&) { return nullptr; }
const LidoroLevel* First(LidoroLevel& a, LidoroLevel&) { return &a; }
const LidoroLevel* Second(LidoroLevel&, LidoroLevel& b) { return &b; }

class BlackboardCases : public ::testing::TestWithParam<BBCase> {};

TEST_P(BlackboardCases, KeysByExactClass) {
    TestSupport::LogCapture log;
    Blackboard bb;
    LidoroLevel a, b;
    GetParam().script(bb, a, b);
    EXPECT_EQ(bb.Get<LidoroLevel>(), GetParam().expectDerived(a, b));
    EXPECT_EQ(bb.Get<Level>(), GetParam().expectBase(a, b));
    // An empty list in a row is a check as well: a script that should be quiet fails on any
    // warning.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlackboardCases,
    ::testing::Values(
        BBCase{"Empty", [](Blackboard&, LidoroLevel&, LidoroLevel&) {}, None, None, {}},
        BBCase{"AddIsNotFoundByBase", [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) { bb.Add(&a); }, First, None, {}},
        BBCase{"AddThroughBasePointerKeysByRuntimeClass",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) { bb.Add(static_cast<Level*>(&a)); }, First, None, {}},
        BBCase{"AddDerivedIsFoundByBaseOnly",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) { bb.AddDerived<LidoroLevel, Level>(&a); }, None, First, {}},
        BBCase{"AddedBothWays",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) {
                   // The two calls fill separate keys, LidoroLevel and Level, with the same
                   // object, so neither counts as a replacement and no warning is due.
                   bb.Add(&a);
                   bb.AddDerived<LidoroLevel, Level>(&a);
               },
               First, First, {}},
        BBCase{"SecondAddReplacesAndWarnsOnce",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel& b) {
                   // Add on a taken key still stores the new object; the warning does not stop the
                   // replacement.
                   bb.Add(&a);
                   bb.Add(&b);
               },
               Second, None, {kAddAgainLevel}},
        BBCase{"UpdateOfAbsentAddsAndWarns", [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) { bb.Update(&a); }, First, None, {kUpdateMissing}},
        BBCase{"UpdateOfPresentIsQuiet",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel& b) {
                   // Update is the quiet way to replace: the key is taken, so b goes in without a
                   // warning. On an empty key it warns and adds, as the row above shows.
                   bb.Add(&a);
                   bb.Update(&b);
               },
               Second, None, {}},
        BBCase{"UpdateDerivedOfAbsent",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) { bb.UpdateDerived<LidoroLevel, Level>(&a); }, None, First,
               {"You are updating an object of type 'Level' to the storage but there is no object that type in there, adding instead"}},
        BBCase{"NullsChangeNothing",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) {
                   // An object is stored first to show that none of the four null calls removes or
                   // replaces it. Each call logs its own warning, and the types are spelled out
                   // because nullptr gives the template nothing to deduce from.
                   bb.Add(&a);
                   bb.Add<LidoroLevel>(nullptr);
                   bb.AddDerived<LidoroLevel, Level>(nullptr);
                   bb.Update<LidoroLevel>(nullptr);
                   bb.UpdateDerived<LidoroLevel, Level>(nullptr);
               },
               First, None,
               {"Trying to add a null object.", "Trying to add a null object.", "Trying to update with a null object.",
                "Trying to update with a null object."}},
        BBCase{"ResetEmpties",
               [](Blackboard& bb, LidoroLevel& a, LidoroLevel&) {
                   bb.Add(&a);
                   bb.ResetBlackboard();
               },
               None, None, {}}));

TEST(Blackboard, HoldsPlainRecordsAndEngineObjectsWeakly) {
    Engine::Runtime runtime;
    Blackboard bb;
    // Plain has no virtual functions and no engine base, so this shows that any simple struct can
    // be stored.
    Plain p{4};
    bb.Add(&p);
    EXPECT_EQ(bb.Get<Plain>()->value, 4);
    Engine::SceneObject* o = Engine::SceneObject::Create("Gone");
    bb.Add(o);
    EXPECT_EQ(bb.Get<Engine::SceneObject>(), o);
    Engine::DestroyNow(o);
    // The blackboard was not told of the destruction, yet the lookup gives null instead of a
    // dangling pointer.
    EXPECT_EQ(bb.Get<Engine::SceneObject>(), nullptr);
}

TEST(BlackboardExtensions, RunSafeCallsOnlyWithAnObject) {
    Blackboard bb;
    int calls = 0;
    std::function<void(Plain*)> count = [&](Plain*) { ++calls; };
    // The blackboard is still empty, so the function must not run.
    Ombrix::Kerno::BB::BlackboardExtensions::RunSafe<Plain>(bb, count);
    Plain p;
    bb.Add(&p);
    Ombrix::Kerno::BB::BlackboardExtensions::RunSafe<Plain>(bb, count);
    // The null becomes an empty std::function. Calling one throws std::bad_function_call, so
    // RunSafe has to check it even though an object is present. The count stays at 1.
    Ombrix::Kerno::BB::BlackboardExtensions::RunSafe<Plain>(bb, nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(EngineObjectExtensions, SafeSkipsMissingAndDestroyedObjects) {
    Engine::Runtime runtime;
    using Ombrix::Kerno::EngineObjectExtensions;
    Engine::SceneObject* o = Engine::SceneObject::Create("Live");
    std::function<int(Engine::SceneObject*)> one = [](Engine::SceneObject*) { return 1; };
    EXPECT_EQ((EngineObjectExtensions::Safe<Engine::SceneObject, int>(o, one)), 1);
    // With no object the function is skipped and the result is int's default, 0, which differs
    // from the 1 the function returns.
    EXPECT_EQ((EngineObjectExtensions::Safe<Engine::SceneObject, int>(nullptr, one)), 0);
    Engine::Ref<Engine::SceneObject> ref(o);
    Engine::Destroy(o);  // destroy requested: still usable until the end of the frame
    EXPECT_EQ((EngineObjectExtensions::Safe<Engine::SceneObject, int>(ref, one)), 1);
    // Finishes the frame and carries out the requested destruction, after which the reference
    // counts as missing.
    runtime.Step();
    EXPECT_EQ((EngineObjectExtensions::Safe<Engine::SceneObject, int>(ref, one)), 0);
}

}  // namespace
