/*
 * Checks generated meshes, mesh data validation, mesh text parsing and per-object copies of shared
 * assets. Builders and parse failures run as parameter tables: a row goes into one test body, and
 * its name becomes the test's suffix. Parser tests pass text straight to Parse and compare
 * vertices, indices and messages exactly, so they also fix the order in which vertices are
 * created. The last test needs the runtime fixture, because it creates scene objects and
 * components.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>

#include "Engine/Core/SceneObject.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFile.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

struct BuilderCase {
    const char* name;
    std::function<std::unique_ptr<Mesh>()> build;
    std::size_t vertices, triangles;
    // The second argument of Bounds is a full size, not a half size: the disc built with 1.0f
    // expects 2 by 0 by 2.
    Bounds bounds;
    bool flatShaded;  // recomputed normals equal the built ones
};
void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }

class Builders : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(Builders, FrontFacesAgreeWithNormalsAndUvsStayInRange) {
    const BuilderCase& c = GetParam();
    auto mesh = c.build();
    EXPECT_EQ(mesh->GetVertexCount(), c.vertices);
    EXPECT_EQ(mesh->GetTriangleCount(), c.triangles);
    EXPECT_NEAR(glm::length(mesh->GetBounds().center - c.bounds.center), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(mesh->GetBounds().extents - c.bounds.extents), 0.0f, 1e-5f);
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& t = mesh->GetTriangles();
    // The loop below indexes normals with vertex indices, so a shorter normal array has to stop
    // the test here.
    ASSERT_EQ(n.size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. A triangle with no area would normalize to NaN, which fails the
        // comparison below as well.
        const glm::vec3 face = glm::normalize(glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]));
        for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(face, n[t[i + k]]), 0.0f) << "triangle " << i / 3 << " faces away";
    }
    for (const glm::vec2& uv : mesh->GetUV(0)) {
        ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << uv.x << "," << uv.y;
    }
    if (c.flatShaded) {
        // A copy is needed because recalculating changes the mesh's normals, and a reference could
        // then end up compared with itself.
        const auto built = n;
        mesh->RecalculateNormals();
        for (std::size_t i = 0; i < built.size(); ++i) ASSERT_NEAR(glm::length(mesh->GetNormals()[i] - built[i]), 0.0f, 1e-5f);
    }
}

// Counts follow from the arguments. Grid(3, 2) has 4 * 3 = 12 vertices and 3 * 2 * 2 = 12
// triangles; Box has 4 vertices on each of 6 faces, so corners are not shared between faces. The
// cylinder with 4 segments has 10 + 12 vertices and 8 + 8 triangles.
const BuilderCase kBuilderCases[] = {
    {"Quad", [] { return MeshBuilder::Quad({2, 1}); }, 4, 2, Bounds({0, 0, 0}, {2, 1, 0}), true},
    {"Grid", [] { return MeshBuilder::Grid(3, 2, {6, 4}); }, 12, 12, Bounds({0, 0, 0}, {6, 0, 4}), true},
    {"Box", [] { return MeshBuilder::Box({1, 2, 3}); }, 24, 12, Bounds({0, 0, 0}, {1, 2, 3}), true},
    {"Disc", [] { return MeshBuilder::Disc(1.0f, 8); }, 10, 8, Bounds({0, 0, 0}, {2, 0, 2}), true},
    {"Cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 4); }, 10 + 12, 8 + 8, Bounds({0, 0, 0}, {1, 2, 1}), false},
};
INSTANTIATE_TEST_SUITE_P(Mesh, Builders, ::testing::ValuesIn(kBuilderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, BadDataIsRejectedAndLeavesTheMeshAlone) {
    auto mesh = MeshBuilder::Quad();
    const auto version = mesh->GetVersion();
    // The quad has 4 vertices, so index 7 is out of range. The next two calls fail on counts: 2
    // indices do not form a triangle, and 1 coordinate does not match 4 vertices.
    EXPECT_THROW(mesh->SetTriangles({0, 1, 7}), std::invalid_argument);
    EXPECT_THROW(mesh->SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh->SetUV(0, {{0, 0}}), std::invalid_argument);
    EXPECT_THROW(mesh->SetVertices({{0, 0, 0}}), std::invalid_argument);  // triangles refer past it
    EXPECT_EQ(mesh->GetTriangleCount(), 2u);
    // An unchanged version shows that the checks run before anything is stored, so users that
    // watch the version see no edit.
    EXPECT_EQ(mesh->GetVersion(), version);
    // The same vertex count keeps the triangles valid, so this is accepted. The bounds must follow
    // without a separate call: four points at 1 give centre 1 and size 0.
    mesh->SetVertices(std::vector<glm::vec3>(4, glm::vec3(1.0f)));
    EXPECT_GT(mesh->GetVersion(), version);
    EXPECT_EQ(mesh->GetBounds(), Bounds(glm::vec3(1.0f), glm::vec3(0.0f)));
}

TEST(MeshFile, ParsesFacesCornersAndMaterials) {
    const std::string text =
        "# a unit square and a triangle\n"
        "o Tile\n"
        "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
        "vn 0 1 0\n"
        "usemtl a\n"
        "f 1/1/1 4/4/1 3/3/1 2/2/1\n"
        "usemtl b\n"
        "f -4/-4/-1 -1/-1/-1 -2/-2/-1\n";
    std::string error;
    auto mesh = MeshFile::Parse(text, "Content/Models/tile.obj", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(mesh->GetName(), "tile");
    EXPECT_EQ(mesh->GetVertexCount(), 4u);  // the second face reuses the corners
    // Vertices are numbered in the order corners are met: positions 1, 4, 3, 2 become 0, 1, 2, 3.
    // The four-cornered face is split as a fan from its first corner, 0 1 2 and 0 2 3. Negative
    // indices count back from the latest entry, so -4, -1, -2 mean positions 1, 4, 3 and give 0 1
    // 2 again.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 1, 2}));
    ASSERT_EQ(mesh->GetSubMeshCount(), 2);
    // The first material's two triangles take 6 indices, so the second submesh starts at 6.
    EXPECT_EQ(mesh->GetSubMeshes()[1].indexStart, 6u);
    EXPECT_EQ(mesh->GetUV(0)[2], glm::vec2(1, 1));
    EXPECT_EQ(mesh->GetNormals()[0], glm::vec3(0, 1, 0));
}

// A position met with another coordinate or normal is a vertex of its own; met again with
// either pair, it reuses the vertex made for that pair.
TEST(MeshFile, SplitsAPositionByItsCornersAndReusesEach) {
    const std::string text =
        "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\n"
        "vt 0 0\nvt 1 1\n"
        "vn 0 0 1\nvn 1 0 0\n"
        "f 1/1/1 2/1/1 3/1/1\n"
        "f 1/2/2 3/1/2 4/1/2\n"
        "f 1/1/1 3/1/2 1/2/2\n";
    std::string error;
    auto mesh = MeshFile::Parse(text, "split.obj", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->GetVertexCount(), 6u);
    // The second face's 1/2/2, 3/1/2 and 4/1/2 are new combinations and become 3, 4 and 5. The
    // third face repeats 1/1/1, 3/1/2 and 1/2/2, which gives 0, 4, 3 without adding a vertex.
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 0, 4, 3}));
    EXPECT_EQ(mesh->GetVertices()[3], glm::vec3(0, 0, 0));
    EXPECT_EQ(mesh->GetUV(0)[3], glm::vec2(1, 1));
    EXPECT_EQ(mesh->GetNormals()[3], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh->GetNormals()[0], glm::vec3(0, 0, 1));
}

// Files written on other systems: CRLF line ends, tabs, comments after statements, no final line end.
TEST(MeshFile, ReadsWindowsLineEndsTabsAndTrailingComments) {
    const std::string text = "v 0 0 0\r\nv\t1 0 0 # corner\r\nv 1 0 1\r\nvn 0 1 0\r\nf 1//1\t3//1 2//1";
    std::string error;
    auto mesh = MeshFile::Parse(text, "crlf", error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_EQ(mesh->GetTriangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    // The face names position 3 before position 2, so vertex 2 holds the file's second position.
    EXPECT_EQ(mesh->GetVertices()[2], glm::vec3(1, 0, 0));
    EXPECT_EQ(mesh->GetNormals()[1], glm::vec3(0, 1, 0));
}

TEST(MeshFile, RecomputesMissingNormals) {
    std::string error;
    auto mesh = MeshFile::Parse("v 0 0 0\nv 0 0 1\nv 1 0 0\nf 1 2 3\n", "tri", error);
    ASSERT_NE(mesh, nullptr) << error;
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so the corner order
    // alone decides that the normal points up.
    EXPECT_NEAR(glm::length(mesh->GetNormals()[0] - glm::vec3(0, 1, 0)), 0.0f, 1e-6f);
    EXPECT_TRUE(mesh->GetUV(0).empty());
}

struct BadObj {
    const char* name;
    const char* text;
    const char* error;
};
void PrintTo(const BadObj& c, std::ostream* os) { *os << c.name; }
class MeshFileErrors : public ::testing::TestWithParam<BadObj> {};

TEST_P(MeshFileErrors, NameTheLine) {
    std::string error;
    EXPECT_EQ(MeshFile::Parse(GetParam().text, "m.obj", error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

const BadObj kBadObjs[] = {
    {"IndexOutOfRange", "v 0 0 0\nv 1 0 0\nf 1 2 3\n", "m.obj:3: position index \"3\" out of range"},
    {"ZeroIndex", "v 0 0 0\nf 0 1 1\n", "m.obj:2: position index \"0\" out of range"},
    {"NotANumber", "v 0 zero 0\n", "m.obj:1: \"zero\" is not a number"},
    {"TooFewNumbers", "vt 0\n", "m.obj:1: \"vt\" needs 2 numbers"},
    {"TwoCornerFace", "v 0 0 0\nv 1 0 0\nf 1 2\n", "m.obj:3: a face needs at least 3 corners"},
    {"BadCoordIndex", "v 0 0 0\nv 1 0 0\nv 1 1 0\nvt 0 0\nf 1/2 2/1 3/1\n", "m.obj:5: texture-coordinate index \"2\" out of range"},
    {"UnknownStatement", "v 0 0 0\ncurv 1 2\n", "m.obj:2: unknown statement \"curv\""},
    {"NoFaces", "v 0 0 0\n", "m.obj:1: the file has no faces"},
    {"FourPartCorner", "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1/1/1 2 3\n", "m.obj:4: bad face corner \"1/1/1/1\""},
    {"NumberWithTrailingText", "v 0 1.5x 0\n", "m.obj:1: \"1.5x\" is not a number"},
    {"InfiniteNumber", "v 0 inf 0\n", "m.obj:1: \"inf\" is not a number"},
    {"LineCountWithBlankLines", "\n\n# only a comment\nv 0 0 0\n\nf 1 1\n", "m.obj:6: a face needs at least 3 corners"},
};
INSTANTIATE_TEST_SUITE_P(Mesh, MeshFileErrors, ::testing::ValuesIn(kBadObjs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFile, LoadsFromDiskAndReportsMissingFiles) {
    const std::string path = ::testing::TempDir() + "/quad_test.obj";
    {
        std::ofstream out(path);
        out << "v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 3\n";
    }
    std::string error;
    auto mesh = MeshFile::Load(path, error);
    ASSERT_NE(mesh, nullptr) << error;
    EXPECT_EQ(mesh->GetName(), "quad_test");
    std::remove(path.c_str());
    EXPECT_EQ(MeshFile::Load(path, error), nullptr);
    EXPECT_EQ(error, path + ": cannot open the mesh file");
}

class Instances : public TestSupport::RuntimeFixture {};

TEST_F(Instances, EditingAnInstanceNeverChangesTheSharedAsset) {
    auto asset = MeshBuilder::Quad();
    const auto original = asset->GetVertices();
    auto* o = SceneObject::Create("Tile");
    auto* filter = o->AddComponent<MeshFilter>();
    filter->SetSharedMesh(asset.get());
    // The first GetMesh makes the filter's own copy. Later calls return that same copy, and
    // GetSharedMesh then returns it too, so the asset is no longer what this filter shows.
    Mesh* own = filter->GetMesh();
    EXPECT_NE(own, asset.get());
    EXPECT_EQ(filter->GetMesh(), own);
    EXPECT_EQ(filter->GetSharedMesh(), own);
    own->SetVertices(std::vector<glm::vec3>(4, glm::vec3(9.0f)));
    EXPECT_EQ(asset->GetVertices(), original);

    Material shared(Shader::Find(BuiltinShaders::kCopy), "Tiles");
    shared.SetColor(Color::Red());
    auto* renderer = o->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(&shared);
    Material* mine = renderer->GetMaterial();
    ASSERT_NE(mine, &shared);
    EXPECT_EQ(renderer->GetMaterial(), mine);
    mine->SetColor(Color::Blue());
    EXPECT_EQ(shared.GetColor(), Color::Red());
    EXPECT_EQ(mine->GetName(), "Tiles (Instance)");
    // The renderer takes its bounds from the filter's edited copy: four vertices at 9 give centre
    // 9 and size 0, with the object left at its default placement.
    EXPECT_EQ(renderer->GetWorldBounds(), Bounds(glm::vec3(9.0f), glm::vec3(0.0f)));
}

}  // namespace
