/*
 * Writes scene files into a temporary content folder, loads them through the SceneLoader and
 * checks the objects, the fields and the log. One large scene sets the fields of KindHolder, is
 * written back and loaded again, and also feeds the inspector test. The rest is about bad input: a
 * faulty member or component costs one error while the remainder loads, whereas a file that does
 * not parse, or a scene that is disabled or not listed, gives no scene at all.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/HierarchyWriter.h"
#include "Engine/Content/Json.h"
#include "Engine/Content/SceneLoader.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "Tests/Engine/Content/ContentKinds.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using ContentTests::KindHolder;

// Objects and components draw their ids from one set: 1 is Holder, 2 its KindHolder, 3 Child and 4
// the KindHolder on Child. Friend, Peer and Others name ids 3 and 4, which appear further down in
// the file, so references can be resolved only once the objects they name exist.
const char* kEveryKind = R"({"Objects": [
  {"Name": "Holder", "Id": 1, "Tag": "Player", "Layer": 3, "Position": [1, 2, 3], "Rotation": {"Euler": [0, 90, 0]},
   "Scale": [2, 2, 2],
   "Components": [{"Class": "KindHolder", "Id": 2,
     "Flag": true, "Count": -4, "Ratio": 0.5, "Text": "hi", "State": "Busy",
     "V2": [1, 2], "V3": [1, 2, 3], "V4": [1, 2, 3, 4], "Turn": [0, 0, 0, 1], "Tint": "#FF000080",
     "Curve": [[0, 0], [1, 10, 0, 0]], "Numbers": [3, 1, 2], "Others": [3, null], "Named": {"b": 2, "a": 1},
     "PerClass": {"KindHolder": 5, "Component": 6}, "Friend": 3, "Peer": 4, "Data": "Data/Thing", "Kind": "KindCircle",
     "Shape": {"Class": "KindCircle", "Size": 1, "Radius": 2}, "Record": {"Label": "r", "Weight": 3, "Target": 1},
     "OnValue": [{"Target": 4, "Method": "Receive"}, {"Target": 2, "Method": "Ping"}], "Limit": 9}],
   "Children": [{"Name": "Child", "Id": 3, "Active": false, "Components": [{"Class": "KindHolder", "Id": 4, "Enabled": false}]}]}
]})";

// Each test gets a fresh runtime and content folder. The scene list names Main and Bad as enabled
// and Off as disabled, and a test writes the scene files it needs before it loads. A scene under
// another name is refused unless it is added to the list here.
class SceneContentTest : public TestSupport::RuntimeFixture {
protected:
    SceneContentTest() {
        runtime->GetService<Engine::AssetDatabase>().SetContentRoot(content.Root());
        content.Write("Scenes/SceneList.json",
                      R"({"Scenes": [{"Name": "Main", "Enabled": true}, {"Name": "Bad", "Enabled": true}, {"Name": "Off", "Enabled": false}]})");
        content.Write("Resources/Data/Thing.json", R"({"Class": "KindAsset", "Value": 12})");
    }
    Engine::SceneLoader& Loader() { return runtime->GetService<Engine::SceneLoader>(); }
    ContentTests::TempContent content;
    TestSupport::LogCapture log;
};

TEST_F(SceneContentTest, EveryFieldKindLoadsAndRoundTrips) {
    content.Write("Scenes/Main.json", kEveryKind);
    Engine::Scene* scene = Loader().LoadScene("Main");
    ASSERT_NE(scene, nullptr);
    // The message after << is evaluated only when the expectation fails, so Lines()[0] is not read
    // while the log is empty.
    EXPECT_TRUE(log.Entries().empty()) << log.Lines()[0];
    Engine::SceneObject* holderObject = scene->FindRoot("Holder");
    ASSERT_NE(holderObject, nullptr);
    Engine::SceneObject* child = holderObject->GetChild(0);
    auto* h = holderObject->GetComponent<KindHolder>();
    auto* peer = child->GetComponent<KindHolder>();
    // Both pointers are read below, so the test has to stop here if either is null.
    ASSERT_TRUE(h && peer);
    EXPECT_EQ(holderObject->GetTag(), "Player");
    EXPECT_EQ(holderObject->GetLayer(), 3);
    // The turn of 90 degrees about Y points the forward axis along +X.
    EXPECT_NEAR(holderObject->GetTransform()->Forward().x, 1.0f, 1e-5f);
    EXPECT_FALSE(child->IsActiveSelf());
    EXPECT_FALSE(peer->IsEnabled());
    EXPECT_TRUE(h->Flag);
    EXPECT_EQ(h->Count, -4);
    EXPECT_EQ(h->Text, "hi");
    EXPECT_EQ(h->State, ContentTests::Mood::Busy);
    EXPECT_EQ(h->V4, glm::vec4(1, 2, 3, 4));
    // The last two hex digits of #FF000080 are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->Tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(h->Curve.Evaluate(0.5f), 5.0f);
    EXPECT_EQ(h->Numbers, (std::vector<int>{3, 1, 2}));
    ASSERT_EQ(h->Others.size(), 2u);
    EXPECT_EQ(h->Others[0].Get(), child);
    // The null in the list keeps its place as an empty reference, so the size stays 2.
    EXPECT_EQ(h->Others[1].Get(), nullptr);
    EXPECT_EQ(h->Named.at("b"), 2.0f);
    ASSERT_EQ(h->PerClass.size(), 2u);
    EXPECT_EQ(h->PerClass[0].first.Name(), "KindHolder");  // file order
    EXPECT_EQ(h->Friend.Get(), child);
    EXPECT_EQ(h->Peer.Get(), peer);
    ASSERT_TRUE(h->Data);
    EXPECT_EQ(h->Data->Value, 12);
    EXPECT_EQ(h->Kind.Name(), "KindCircle");
    auto* circle = dynamic_cast<ContentTests::KindCircle*>(h->Shape.get());
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->Radius, 2.0f);
    EXPECT_EQ(h->Record.Target.Get(), holderObject);
    EXPECT_EQ(h->GetLimit(), 9);
    // Both listeners run. Receive on component 4 gets the 7, while Ping on component 2, the holder
    // itself, takes no argument and records -1.
    h->OnValue.Invoke(7);
    EXPECT_EQ(peer->received, std::vector<int>{7});
    EXPECT_EQ(h->received, std::vector<int>{-1});

    // Written back and read again, the scene writes the same text.
    auto& assets = runtime->GetService<Engine::AssetDatabase>();
    const Engine::Json first = Engine::HierarchyWriter::WriteObjects(scene->GetRootObjects(), &assets);
    content.Write("Scenes/Main.json", Engine::Json{{"Objects", first}}.dump(2));
    // This load replaces the current scene, so scene, h, peer and the other pointers into it must
    // not be used from here on. The JSON in first was taken beforehand and does not depend on
    // them.
    Engine::Scene* again = Loader().LoadScene("Main");
    ASSERT_NE(again, nullptr);
    // The comparison is between two written forms, not with kEveryKind, whose layout and number
    // style the writer need not reproduce.
    EXPECT_EQ(Engine::HierarchyWriter::WriteObjects(again->GetRootObjects(), &assets).dump(2), first.dump(2));
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SceneContentTest, TheInspectorListsValuesWithReferencesByName) {
    content.Write("Scenes/Main.json", kEveryKind);
    Engine::Scene* scene = Loader().LoadScene("Main");
    ASSERT_NE(scene, nullptr);
    auto values = Engine::TypeRegistry::Inspect(*scene->FindRoot("Holder")->GetComponent<KindHolder>());
    // Returns a marker instead of failing, so a value that is not listed shows up as "<missing>"
    // in the failed comparison.
    auto find = [&](const std::string& name) {
        for (auto& [k, v] : values) {
            if (k == name) return v;
        }
        return std::string("<missing>");
    };
    EXPECT_EQ(find("Count"), "-4");
    // Values come as JSON text, which is why strings, enum names, object names and asset paths
    // keep their quotes while numbers have none.
    EXPECT_EQ(find("State"), "\"Busy\"");
    EXPECT_EQ(find("Friend"), "\"Child\"");
    EXPECT_EQ(find("Data"), "\"Data/Thing\"");
    // A read-only property is listed too, with the result of its getter: -4 * 2.
    EXPECT_EQ(find("Derived"), "-8");
    EXPECT_EQ(values.front().first, "Flag");
}

struct BadContent {
    const char* name;
    const char* component;  // members of the KindHolder on "Holder"; Count 5 is always set too
    const char* error;
};
// Lets GoogleTest print the case's name when it fails.
void PrintTo(const BadContent& b, std::ostream* os) { *os << b.name; }

// The fixture already derives from GoogleTest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class SceneBadContent : public SceneContentTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(SceneBadContent, OneErrorLineAndTheRestLoads) {
    // The fragment follows "Count": 5 and a comma, so it must be one or more complete members
    // without a trailing comma.
    content.Write("Scenes/Bad.json", std::string(R"({"Objects": [{"Name": "Holder", "Id": 1, "Components": [{"Class": "KindHolder", "Count": 5, )") +
                                         GetParam().component + R"(}]}, {"Name": "After"}]})");
    Engine::Scene* scene = Loader().LoadScene("Bad");
    ASSERT_NE(scene, nullptr);
    // Equality with a list of one also rules out follow-up errors caused by the first.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
    // After is the root that follows the faulty one, so finding it shows that loading went on past
    // the error.
    EXPECT_NE(scene->FindRoot("After"), nullptr);
    auto* h = scene->FindRoot("Holder")->GetComponent<KindHolder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->Count, 5);
}

// Each message gives the file, the path to the exact place and the reason. In ListElement the bad
// entry is the second one, hence Numbers[1]. In WrongClassReference id 1 does exist, but it is the
// scene object Holder, while Peer takes a KindHolder. A new case must produce exactly one error
// and leave Count and the second root intact.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneBadContent,
    ::testing::Values(
        BadContent{"UnknownField", R"("Cont": 1)", "Scenes/Bad.json: Objects[0].Components[0].Cont: unknown field of KindHolder"},
        BadContent{"WrongType", R"("Flag": "yes")", "Scenes/Bad.json: Objects[0].Components[0].Flag: expected true or false"},
        BadContent{"BadEnum", R"("State": "Angry")", "Scenes/Bad.json: Objects[0].Components[0].State: expected one of Calm, Busy, got \"Angry\""},
        BadContent{"DanglingReference", R"("Friend": 99)",
                   "Scenes/Bad.json: Objects[0].Components[0].Friend: no object or component with id 99 in this file"},
        BadContent{"WrongClassReference", R"("Peer": 1)",
                   "Scenes/Bad.json: Objects[0].Components[0].Peer: id 1 names 'Holder', which is of the wrong class"},
        BadContent{"UnknownInlineClass", R"("Shape": {"Class": "Blob"})",
                   "Scenes/Bad.json: Objects[0].Components[0].Shape.Class: unknown or abstract class 'Blob'"},
        BadContent{"ListElement", R"("Numbers": [1, "two", 3])", "Scenes/Bad.json: Objects[0].Components[0].Numbers[1]: expected a whole number"},
        BadContent{"MissingAsset", R"("Data": "Data/None")", "Scenes/Bad.json: Objects[0].Components[0].Data: no asset at 'Data/None'"},
        BadContent{"UnknownMethod", R"("OnValue": [{"Target": 1, "Method": "Nope"}])",
                   "Scenes/Bad.json: Objects[0].Components[0].OnValue[0].Method: 'Holder' has no method 'Nope' for this event"},
        BadContent{"ReadOnlyProperty", R"("Derived": 3)", "Scenes/Bad.json: Objects[0].Components[0].Derived: 'Derived' is read-only"}));

// The unknown class comes first in the list, so the KindHolder behind it shows that a skipped
// component does not end the loop over its siblings.
TEST_F(SceneContentTest, UnknownComponentClassIsSkipped) {
    content.Write("Scenes/Bad.json", R"({"Objects": [{"Name": "A", "Components": [{"Class": "Ghost"}, {"Class": "KindHolder"}]}]})");
    Engine::Scene* scene = Loader().LoadScene("Bad");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              std::vector<std::string>{"Scenes/Bad.json: Objects[0].Components[0].Class: unknown class 'Ghost'"});
    EXPECT_NE(scene->FindRoot("A")->GetComponent<KindHolder>(), nullptr);
}

TEST_F(SceneContentTest, ScenesOutsideTheListOrDisabledAreRefused) {
    // Both files exist and are valid, so the refusal can come only from the scene list and not
    // from a missing file.
    content.Write("Scenes/Off.json", R"({"Objects": []})");
    content.Write("Scenes/Stray.json", R"({"Objects": []})");
    EXPECT_EQ(Loader().LoadScene("Off"), nullptr);
    EXPECT_EQ(Loader().LoadScene("Stray"), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Scene 'Off' is disabled in the scene list", "Scene 'Stray' is not in the scene list"}));
}

TEST_F(SceneContentTest, AFileThatDoesNotParseLoadsNothing) {
    // Bad is listed and enabled, so the load gets as far as parsing, where the unclosed list stops
    // it.
    content.Write("Scenes/Bad.json", R"({"Objects": [)");
    EXPECT_EQ(Loader().LoadScene("Bad"), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{"Scenes/Bad.json: does not parse as JSON"});
}

}  // namespace
