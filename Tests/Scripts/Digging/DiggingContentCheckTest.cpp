/*
 * Runs the content check over small content folders written for the purpose and compares the
 * problems it lists. Each table row spoils one value and keeps the rest valid, so exactly one
 * problem is expected and it can be tied to that value. The first test covers settings files, the
 * second pit templates whose meshes are to be morphed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"

namespace {

// Each bad value is one problem naming the file and the field, listed by the content check.
TEST(DiggingContentCheckTest, BadToolValuesAreListedByFileAndField) {
    // The rows sit on or beyond the limits: a percentage of 0 is already too low and 120 too high,
    // and a texture size fails at 0 and at 8193, one above the largest allowed. The effect row
    // names a template that exists but holds no ParticleSystem, so the fault is its contents and
    // not a broken reference.
    struct Case {
        const char* file;
        const char* json;
        const char* problem;
    } cases[] = {
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 0, "autoCompletePercentage": 50})",
         "radius: must be a positive number"},
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 120})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
        {"Settings/DiggingToolSettings.json", R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 0})",
         "autoCompletePercentage: must be more than 0 and at most 100"},
        {"Settings/DiggingToolSettings.json",
         R"({"Class": "DiggingToolSettings", "radius": 1, "autoCompletePercentage": 40, "dirtParticles": "Effects/Empty"})",
         "dirtParticles: the effect template has no ParticleSystem"},
        {"Settings/ScratchAndPaintSettings.json", R"({"Class": "ScratchAndPaintSettings", "textureSize": 0})",
         "textureSize: must be between 1 and 8192"},
        {"Settings/ScratchAndPaintSettings.json", R"({"Class": "ScratchAndPaintSettings", "textureSize": 8193})",
         "textureSize: must be between 1 and 8192"},
        {"Settings/InteractionToolPositionSettings.json", R"({"Class": "InteractionToolPositionSettings", "scale": 0})",
         "scale: must be set (0 hides the visible tool)"},
    };
    // A new folder for each row, so a bad file from one row cannot add a problem to the next.
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        // Written for every row although one refers to it. A template without components is no
        // problem in itself, or the count of one would fail in the other rows.
        content.Write("Resources/Effects/Empty.json", R"({"Class": "Template", "Root": {"Name": "Nothing"}})");
        content.Write(std::string("Resources/") + c.file, c.json);
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        // Guards the indexing below. As an ASSERT it ends the whole test, so the rows after a
        // failing one are not run.
        ASSERT_EQ(problems.size(), 1u) << c.json;
        // File and problem text are looked for separately, which leaves the wording around them
        // free.
        EXPECT_NE(problems[0].find(c.file), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

// A pit template whose meshes cannot be morphed is listed with its file and the field at fault,
// without playing the level. The good template beside each case shows the check adds nothing.
TEST(DiggingContentCheckTest, PitsThatCannotBeMorphedAreListedByField) {
    // Four vertices and two triangles, each corner with a texture coordinate; the row that uses
    // this mesh for both ends is the good one.
    constexpr const char* kQuad = "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n";
    // The same shape and vertex count without texture coordinates, so the count matches and the
    // missing coordinates are the one fault.
    constexpr const char* kQuadNoUv = "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 2 3\nf 1 3 4\n";
    // Three vertices against the quad's four. It has texture coordinates, so nothing but the count
    // is wrong.
    constexpr const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 1 0 1\nvt 0 0\nvt 1 0\nvt 1 1\nf 1/1 2/2 3/3\n";
    struct Case {
        const char* start;  // mesh of the start grid
        const char* end;
        const char* extra;  // more ShapeMorpher fields
        const char* problem;  // null: none
    } cases[] = {
        {"Quad", "Quad", R"("LayerMask": 256, "FallOffCurve": [[0, 0, 1, 1], [1, 1, 1, 1]])", nullptr},
        {"Quad", "Triangle", R"("LayerMask": 256, "FallOffCurve": [[0, 0, 1, 1], [1, 1, 1, 1]])",
         "Root.Components[0].EndMesh: vertex count differs from StartMesh"},
        {"QuadNoUv", "Quad", R"("LayerMask": 256, "FallOffCurve": [[0, 0, 1, 1], [1, 1, 1, 1]])",
         "Root.Components[0].StartMesh: the mesh has no texture coordinates"},
        {"Quad", "Quad", R"("LayerMask": 256, "FallOffCurve": [])", "Root.Components[0].FallOffCurve: the curve is empty"},
        {"Quad", "Quad", R"("LayerMask": 0, "FallOffCurve": [[0, 0, 1, 1], [1, 1, 1, 1]])",
         "Root.Components[0].LayerMask: no layer set (the pit cannot be dug)"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        ContentTests::TempContent content;
        content.Write("Scenes/SceneList.json", R"({"Scenes": []})");
        content.Write("Resources/Models/Quad.obj", kQuad);
        content.Write("Resources/Models/QuadNoUv.obj", kQuadNoUv);
        content.Write("Resources/Models/Triangle.obj", kTriangle);
        // StartMesh 1 and EndMesh 2 refer to the Ids of the MeshFilters on the two children, whose
        // model names come from the row. The leading std::string makes the plus signs join text,
        // since two character pointers cannot be added.
        content.Write("Resources/Pit.json", std::string(R"({"Class": "Template", "Root": {"Name": "Pit",
            "Components": [{"Class": "ShapeMorpher", "StartMesh": 1, "EndMesh": 2, )") +
                                                c.extra + R"(}],
            "Children": [{"Name": "Top", "Components": [{"Class": "MeshFilter", "Id": 1, "Mesh": "Models/)" + c.start + R"("}]},
                         {"Name": "Shape", "Components": [{"Class": "MeshFilter", "Id": 2, "Mesh": "Models/)" + c.end + R"("}]}]}})");
        const std::vector<std::string> problems = Engine::ContentCheck::Run(content.Root());
        // The good row ends here, because there is no first problem to look at.
        if (c.problem == nullptr) {
            EXPECT_TRUE(problems.empty()) << problems.front();
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << c.problem;
        // Compared as a whole, unlike in the settings test, so the file, the path to the component
        // and the wording all have to match.
        EXPECT_EQ(problems[0], std::string("Resources/Pit.json: ") + c.problem);
    }
}

}  // namespace
