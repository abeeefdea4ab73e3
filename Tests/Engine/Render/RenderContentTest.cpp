/*
 * Loads materials, meshes and templates through an asset database rooted in a temporary content
 * folder, and checks the resulting objects, the logged errors and how long assets stay loaded. A
 * test writes its files first, then loads them by path without the Resources prefix or an
 * extension. The captured log is part of the result: good content must leave it empty, and bad
 * content must leave exact messages. Lifetime tests drop a reference, call UnloadUnusedAssets and
 * ask IsLoaded, since releasing a pointer alone is not what they measure.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/LogCapture.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Engine::Color;

// Colours written as hex bytes become fractions of 255, so they are compared with a small
// tolerance instead of exactly.
void ExpectColorNear(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// The face lists corners 1, 3, 2, which makes the triangle point up: (0, 0, 1) cross (1, 0, 0) is
// (0, 1, 0).
constexpr const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 0 0 1\nvt 0 0\nvt 1 0\nvt 0 1\nf 1/1 3/3 2/2\n";

class RenderContentTest : public TestSupport::RuntimeFixture {
protected:
    RenderContentTest() : db(content.Root()) {}

    // Writes a 2 by 2 image of four RGBA texels, 16 bytes in all. A failed assertion here leaves
    // only this helper; the calling test goes on.
    void WritePng(const std::string& relative) {
        const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        ASSERT_TRUE(content.WritePng(relative, 2, 2, pixels));
    }

    // Declaration order matters: members are built from top to bottom, and db is constructed from
    // content.Root(). They are destroyed in reverse, so the database goes before the folder it
    // reads.
    ContentTests::TempContent content;
    Engine::AssetDatabase db;
    TestSupport::LogCapture log;
};

TEST_F(RenderContentTest, MaterialFileSetsShaderColourTexturesAndTiling) {
    WritePng("Resources/Textures/Grass.png");
    WritePng("Resources/Textures/Noise.png");
    content.Write("Resources/Materials/Grass.json", R"({
        "Class": "Material", "Shader": "Toon", "Color": "#336699", "MainTexture": "Textures/Grass",
        "Tiling": [8, 4], "Offset": [0.5, 0], "Floats": {"_Glossiness": 0.25},
        "Colors": {"_EdgeColor": [1, 0, 0]}, "Textures": {"_DetailTex": "Textures/Noise"}, "Keywords": ["DETAIL"]})");
    auto m = db.Load<Engine::Material>("Materials/Grass");
    ASSERT_TRUE(m);
    // A name that could not be resolved would be logged, so an empty log shows that the shader and
    // both textures were found.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(m->GetShader(), Engine::Shader::Find(Engine::BuiltinShaders::kToon));
    // The hex digits are read in pairs: 0x33 / 255 is 0.2, 0x66 / 255 is 0.4 and 0x99 / 255 is
    // 0.6. Alpha is not written and must come out as 1.
    ExpectColorNear(m->GetColor(), Color(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f));
    // Comparing pointers shows that the material uses the database's own texture object and not a
    // second load of the same image.
    EXPECT_EQ(m->GetMainTexture(), db.Load<Engine::Texture>("Textures/Grass").get());
    EXPECT_EQ(m->GetTexture("_DetailTex"), db.Load<Engine::Texture>("Textures/Noise").get());
    EXPECT_EQ(m->GetTextureScale(), glm::vec2(8, 4));
    EXPECT_EQ(m->GetTextureOffset(), glm::vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(m->GetFloat("_Glossiness"), 0.25f);
    EXPECT_EQ(m->GetColor("_EdgeColor"), Color::Red());
    EXPECT_TRUE(m->IsKeywordEnabled("DETAIL"));
    // Images tile on models.
    EXPECT_EQ(m->GetMainTexture()->GetWrapMode(), Engine::WrapMode::Repeat);
}

TEST_F(RenderContentTest, TheMaterialKeepsItsTexturesLoaded) {
    WritePng("Resources/Textures/Grass.png");
    content.Write("Resources/Materials/Grass.json", R"({"Class": "Material", "MainTexture": "Textures/Grass"})");
    auto m = db.Load<Engine::Material>("Materials/Grass");
    ASSERT_TRUE(m);
    // Nothing in the test holds the texture, so it can stay loaded only through the material that
    // m keeps alive.
    db.UnloadUnusedAssets();
    ASSERT_TRUE(db.IsLoaded("Textures/Grass"));
    EXPECT_NE(m->GetMainTexture(), nullptr);
    // With the last outside reference gone, one unload call must be enough to let the texture go
    // as well.
    m.reset();
    db.UnloadUnusedAssets();
    EXPECT_FALSE(db.IsLoaded("Textures/Grass"));
}

struct BadMaterial {
    const char* text;
    const char* error;
};
void PrintTo(const BadMaterial& b, std::ostream* os) { *os << b.text; }

// The base is already a test fixture, so the parameter is added through WithParamInterface.
// TestWithParam would bring in a second testing::Test base.
class RenderContentBadFiles : public RenderContentTest, public ::testing::WithParamInterface<BadMaterial> {};

TEST_P(RenderContentBadFiles, OneErrorAndTheRestLoads) {
    content.Write("Resources/Bad.json", GetParam().text);
    db.LoadObject("Bad");
    // Comparing with a list of one element checks the text and also rules out follow-up errors
    // from the same file.
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error), std::vector<std::string>{GetParam().error});
}

// A message is built from the file's path, the path of the field inside it and the reason. Nested
// fields are joined with a dot, as in Textures._NormalMap.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderContentBadFiles,
    ::testing::Values(
        BadMaterial{R"({"Class": "Material", "Shader": "Glass"})", "Resources/Bad.json: Shader: no shader named 'Glass'"},
        BadMaterial{R"({"Class": "Material", "MainTexture": "Textures/None"})", "Resources/Bad.json: MainTexture: no asset at 'Textures/None'"},
        BadMaterial{R"({"Class": "Material", "Tiling": [1]})", "Resources/Bad.json: Tiling: expected an array of 2 numbers"},
        // Water drawn without ripples, and a shadow switch that is not a number.
        BadMaterial{R"({"Class": "Material", "Shader": "Water", "Textures": {"_NormalMap": "Textures/None"}})",
                    "Resources/Bad.json: Textures._NormalMap: no asset at 'Textures/None'"},
        BadMaterial{R"({"Class": "Material", "Floats": {"_CastShadows": "off"}})", "Resources/Bad.json: Floats._CastShadows: expected a number"},
        // Scene parts belong in scenes and templates, never in an asset file of their own.
        BadMaterial{R"({"Class": "MeshRenderer"})", "Resources/Bad.json: Class: 'MeshRenderer' is not an asset class"}));

TEST_F(RenderContentTest, ObjFilesLoadAsMeshesAndBadOnesSayWhere) {
    content.Write("Resources/Models/Tri.obj", kTriangle);
    content.Write("Resources/Models/Broken.obj", "v 0 0 0\nf 1 2 3\n");
    auto mesh = db.Load<Engine::Mesh>("Models/Tri");
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->GetVertexCount(), 3u);
    EXPECT_EQ(db.LoadObject("Models/Broken"), nullptr);
    const auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Resources/Models/Broken.obj: Broken:2: ", 0), 0u) << errors[0];
}

TEST_F(RenderContentTest, TemplateWiresMeshMaterialsLineSpriteCameraAndLight) {
    content.Write("Resources/Models/Tri.obj", kTriangle);
    WritePng("Resources/Textures/Badge.png");
    content.Write("Resources/Materials/Red.json", R"({"Class": "Material", "Shader": "Unlit", "Color": [1, 0, 0]})");
    content.Write("Resources/Pieces.json", R"({"Class": "Template", "Root": {"Name": "Root", "Tag": "MainCamera", "Components": [
        {"Class": "Camera", "FieldOfView": 40, "BackgroundColor": "#87CEEB", "Rect": {"X": 0, "Y": 0, "Width": 0.5, "Height": 1}},
        {"Class": "Light", "Type": "Point", "Intensity": 2, "Color": [1, 1, 0]},
        {"Class": "MeshFilter", "Mesh": "Models/Tri"},
        {"Class": "MeshRenderer", "Materials": ["Materials/Red", "Materials/Red"], "SortingOrder": 3},
        {"Class": "LineRenderer", "Loop": true, "StartWidth": 0.2, "Positions": [[0, 0, 0], [1, 0, 0], [1, 0, 1]]}],
        "Children": [{"Name": "Badge", "Components": [{"Class": "SpriteRenderer", "Texture": "Textures/Badge", "PixelsPerUnit": 2}]}]}})");
    auto tpl = db.Load<Engine::Template>("Pieces");
    ASSERT_TRUE(tpl);
    // The streamed message is evaluated only when the assertion fails, so taking element 0 of an
    // empty log does not happen.
    ASSERT_TRUE(log.Entries().empty()) << log.Messages()[0];
    // Two copies are made so that the checks below can tell shared assets from duplicated ones.
    Engine::SceneObject* a = tpl->Instantiate();
    Engine::SceneObject* b = tpl->Instantiate();
    ASSERT_TRUE(a && b);

    auto* camera = a->GetComponent<Engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_EQ(camera->rect, Engine::Rect(0, 0, 0.5f, 1));
    ExpectColorNear(camera->backgroundColor, Color(0x87 / 255.0f, 0xCE / 255.0f, 0xEB / 255.0f, 1.0f));
    // Both copies carry the MainCamera tag, and the camera of the copy made first is the one
    // returned.
    EXPECT_EQ(Engine::Camera::GetMain(), camera);
    auto* light = a->GetComponent<Engine::Light>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->type, Engine::Light::Type::Point);
    EXPECT_FLOAT_EQ(light->intensity, 2.0f);

    // Copies share the mesh and material assets, which stay loaded while any copy shows them.
    auto* filterA = a->GetComponent<Engine::MeshFilter>();
    auto* filterB = b->GetComponent<Engine::MeshFilter>();
    ASSERT_TRUE(filterA && filterB);
    EXPECT_EQ(filterA->GetSharedMesh(), filterB->GetSharedMesh());
    ASSERT_NE(filterA->GetSharedMesh(), nullptr);
    auto* renderer = b->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The template names the same material twice. The list must keep both entries, one for each
    // slot, and not merge them.
    ASSERT_EQ(renderer->GetSharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->GetSharedMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(renderer->sortingOrder, 3);
    // From here only the two instantiated copies can keep the mesh, material and texture in use.
    tpl.reset();
    db.UnloadUnusedAssets();
    EXPECT_TRUE(db.IsLoaded("Models/Tri"));
    EXPECT_TRUE(db.IsLoaded("Materials/Red"));
    EXPECT_TRUE(db.IsLoaded("Textures/Badge"));
    auto* badge = b->GetChild(0)->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetLocalSize(), glm::vec2(1, 1)) << "2 x 2 pixels at 2 pixels per unit";
    EXPECT_NE(filterB->GetSharedMesh(), nullptr);

    auto* line = b->GetComponent<Engine::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->loop);
    EXPECT_FLOAT_EQ(line->startWidth, 0.2f);
    EXPECT_EQ(line->GetPositions(), (std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
}

TEST_F(RenderContentTest, AMaterialSetInCodeIsKeptByACopyWithoutOwningIt) {
    Engine::Material own(Engine::Shader::Find(Engine::BuiltinShaders::kStandard));
    Engine::SceneObject* original = Engine::SceneObject::Create("Original");
    original->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(&own);
    const std::vector<std::shared_ptr<Engine::Material>> assets = original->GetComponent<Engine::MeshRenderer>()->GetMaterialAssets();
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets[0].get(), &own);
    // The pointer is not null, yet its use count is 0: it shares no ownership. A copy can
    // therefore carry it around without ever deleting own, which lives on the stack.
    EXPECT_EQ(assets[0].use_count(), 0);
}

TEST_F(RenderContentTest, ReplacingAnAssetInCodeLetsItGo) {
    content.Write("Resources/Models/Tri.obj", kTriangle);
    content.Write("Resources/Materials/Red.json", R"({"Class": "Material", "Color": [1, 0, 0]})");
    Engine::SceneObject* o = Engine::SceneObject::Create("Shown");
    auto* filter = o->AddComponent<Engine::MeshFilter>();
    auto* renderer = o->AddComponent<Engine::MeshRenderer>();
    filter->SetMeshAsset(db.Load<Engine::Mesh>("Models/Tri"));
    renderer->SetMaterialAssets({db.Load<Engine::Material>("Materials/Red")});
    // The components are now the only users of both assets, as the pointers returned by Load were
    // temporaries.
    db.UnloadUnusedAssets();
    ASSERT_TRUE(db.IsLoaded("Models/Tri") && db.IsLoaded("Materials/Red"));

    Engine::Material own;
    // The replacements come by two routes, a plain pointer that the renderer does not own and a
    // mesh handed over with its ownership. In both cases the earlier asset reference must be
    // dropped, or the unload below would keep the file's asset.
    renderer->SetSharedMaterial(&own);
    filter->SetMesh(std::make_unique<Engine::Mesh>("Procedural"));
    db.UnloadUnusedAssets();
    EXPECT_FALSE(db.IsLoaded("Models/Tri"));
    EXPECT_FALSE(db.IsLoaded("Materials/Red"));
}

}  // namespace
