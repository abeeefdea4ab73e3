/*
 * Checks the grass lawn's three kinds of data: the blade positions, the mask that marks cut grass,
 * and the texture that bends blades round tagged objects. The fixture builds one lawn whose scale
 * gives half its width and depth, and all expected coordinates follow from that. Blade positions
 * are compared with a second generator started from the same seed. The bending test goes frame by
 * frame, because stamps are drawn and removed during a step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Random.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Shader.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Engine::GrassRenderer;

// A 6 x 4 lawn at (1, 0, 2): its blades cover x -2..4 and z 0..4.
class GrassRendererTest : public TestSupport::RuntimeFixture {
protected:
    GrassRendererTest() : material(Engine::Shader::Find("Standard")) {
        lawn = Engine::SceneObject::Create("Lawn");
        lawn->GetTransform()->SetPosition({1.0f, 0.0f, 2.0f});
        lawn->GetTransform()->SetLocalScale({3.0f, 1.0f, 2.0f});
        grass = lawn->AddComponent<GrassRenderer>();
        grass->InstanceCount = 500;
        grass->SetSharedMaterial(&material);
        grass->SetCutTexture(nullptr);
    }
    // An object tagged to bend the blades: a unit cube's renderer at `at`.
    Engine::SceneObject* Bender(glm::vec3 at) {
        // Made on first use and then shared; the fixture keeps ownership. Two of the three
        // vertices are opposite corners, so one triangle is enough to span the unit cube.
        if (!cube) {
            cube = std::make_unique<Engine::Mesh>("Cube");
            cube->SetData({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}}, {0, 1, 2});
        }
        auto* o = Engine::SceneObject::Create("Mower");
        o->SetTag(GrassRenderer::kBendingTag);
        o->GetTransform()->SetPosition(at);
        o->AddComponent<Engine::MeshFilter>()->SetSharedMesh(cube.get());
        o->AddComponent<Engine::MeshRenderer>();
        return o;
    }
    // Counts the texels with any blue, the channel these tests read as bent.
    static int Bent(const Engine::Texture& t) {
        int n = 0;
        for (int y = 0; y < t.GetHeight(); ++y) {
            for (int x = 0; x < t.GetWidth(); ++x) n += t.TexelUnchecked(x, y).b > 0.0f ? 1 : 0;
        }
        return n;
    }

    Engine::Material material;
    std::unique_ptr<Engine::Mesh> cube;
    Engine::SceneObject* lawn = nullptr;
    GrassRenderer* grass = nullptr;
};

TEST_F(GrassRendererTest, BladesComeFromTheirOwnSeededGeneratorOverTheLawnsRectangle) {
    const std::vector<glm::vec3> blades = grass->GetPositions();
    ASSERT_EQ(blades.size(), 500u);
    Engine::Random reference(GrassRenderer::kPositionSeed);
    for (const glm::vec3& b : blades) {
        // The draws must come in this order, x before z for each blade, or the two sequences drift
        // apart.
        const float r1 = reference.Range(-1.0f, 1.0f), r2 = reference.Range(-1.0f, 1.0f);
        // Draws of -1 and 1 land on the lawn's edges, x = -2 and x = 4.
        EXPECT_FLOAT_EQ(b.x, 1.0f + r1 * 3.0f);
        EXPECT_FLOAT_EQ(b.z, 2.0f + r2 * 2.0f);
        EXPECT_EQ(b.y, 0.0f);
    }
    // The same lawn again gives the same blades; moving it makes them anew, under a new version.
    const std::uint64_t version = grass->GetPositionsVersion();
    EXPECT_EQ(grass->GetPositions(), blades);
    EXPECT_EQ(grass->GetPositionsVersion(), version);
    lawn->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NE(grass->GetPositions()[0], blades[0]);
    EXPECT_NE(grass->GetPositionsVersion(), version);
}

TEST_F(GrassRendererTest, TheMaterialMapsTheMaskOverTheLawn) {
    Engine::RenderTexture mask(16, 16);
    mask.Fill(Engine::Color::White());
    // One of 16 columns covers 6 / 16 = 0.375 units, so the cut strip runs from x = -2 to -1.625
    // and contains the -1.95 probed below.
    for (int y = 0; y < 16; ++y) mask.SetPixel(0, y, Engine::Color::Black());  // the lawn's x = -2 edge cut
    grass->SetCutTexture(&mask);
    const Engine::Material* m = grass->GetSharedMaterial();
    EXPECT_EQ(m->GetTexture("_CutTexture"), &mask);
    EXPECT_EQ(m->GetVector("_PivotPosWS"), glm::vec4(1.0f, 0.0f, 2.0f, 0.0f));
    EXPECT_EQ(m->GetVector("_BoundSize"), glm::vec4(3.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_NE(m->GetTexture("_GrassBendingRT"), nullptr);
    EXPECT_TRUE(grass->IsCutAt({-1.95f, 0.0f, 2.0f}));
    EXPECT_FALSE(grass->IsCutAt({1.0f, 0.0f, 2.0f}));
    // A point near the far corner would read as cut if the mask were mirrored along x.
    EXPECT_FALSE(grass->IsCutAt({3.9f, 0.0f, 3.9f}));
    EXPECT_EQ(material.GetTexture("_CutTexture"), nullptr) << "the shared asset is not changed";
}

TEST_F(GrassRendererTest, BendersStampOnlyTheirBoxesAndLeaveNothingBehind) {
    const Engine::RenderTexture& bending = *grass->GetBendingTexture();
    Step();
    EXPECT_EQ(Bent(bending), 0) << "nothing over the lawn";
    Engine::SceneObject* mower = Bender({-1.0f, 0.0f, 1.0f});
    // Cleared before the step, so the region read afterwards covers that single frame.
    bending.ResetChangedRegion();  // as the presenter does once its copy is current
    Step();
    const int first = Bent(bending);
    EXPECT_GT(first, 0);
    // Only the box round the bender changed this frame.
    const Engine::TexelRect box = bending.GetChangedRegion();
    EXPECT_LT(box.Area(), GrassRenderer::kBendingSize * GrassRenderer::kBendingSize / 4);
    mower->GetTransform()->SetPosition({3.0f, 0.0f, 3.0f});
    Step();
    EXPECT_GT(Bent(bending), first / 2);
    // Had the first stamp stayed, the count would be about twice the first, since the two
    // positions do not overlap.
    EXPECT_LT(Bent(bending), first * 3 / 2) << "the old box went back to straight blades";
    // Where the bender stood first (a quarter in from the lawn's corner) the blades stand straight.
    EXPECT_EQ(bending.TexelUnchecked(GrassRenderer::kBendingSize / 6, GrassRenderer::kBendingSize / 4).b, 0.0f);
    // An inactive bender must lose its stamp on the next step, just as a moved one does.
    mower->SetActive(false);
    Step();
    EXPECT_EQ(Bent(bending), 0);
}

}  // namespace
