/*
 * Exercises a brush that puts markers on a model and turns them from telegraphed into painted
 * ones. The fixture builds a prototype, a model, a parent for the markers and the brush; each test
 * calls Setup, then paints in world space and reads the brush's two marker lists. A marker moves
 * from the telegraph list to the painted list on painting and back on reset, changing its shared
 * material each time. Pulse and pop animations advance only through Step, so the frame counts
 * below are part of the expectations.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "Corvel/ScratchAndPaint/Brush.h"
#include "Corvel/ScratchAndPaint/Brush3D.h"
#include "Corvel/ScratchAndPaint/BrushShaders.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Mesh/Mesh.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Physics/MeshCollider.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using Ombrix::Corvel::ScratchAndPaint::Brush3D;
using Ombrix::Corvel::ScratchAndPaint::BrushTool;

// A model turned a quarter about y and moved, markers made from a dormant prototype: a 0.02-wide
// flat square with a collider, a renderer and particles.
class Brush3DTest : public TestSupport::RuntimeFixture {
protected:
    // With frames of 0.05 s, twenty steps make one second; the step counts in the pulse and pop
    // checks depend on this value.
    Brush3DTest() : RuntimeFixture(0.05) {
        markerMesh = std::make_shared<Engine::Mesh>("Marker");
        const float h = 0.01f;
        markerMesh->SetData({{-h, 0.0f, -h}, {-h, 0.0f, h}, {h, 0.0f, h}, {h, 0.0f, -h}}, {0, 1, 2, 0, 2, 3});
        markerMaterial = std::make_shared<Engine::Material>();
        // 0.5 differs from the opacities the tests expect after Setup (0, 0.2 and 1), so a value
        // merely carried over from the prototype would fail those checks.
        markerMaterial->SetFloat("_Opacity", 0.5f);
        prototype = Engine::SceneObject::Create("MarkerPrototype");
        prototype->SetActive(false);
        prototype->AddComponent<Engine::MeshFilter>()->SetMeshAsset(markerMesh);
        prototype->AddComponent<Engine::MeshRenderer>()->SetMaterialAssets({markerMaterial});
        prototype->AddComponent<Engine::MeshCollider>()->SetSharedMesh(markerMesh.get());
        prototype->AddComponent<Engine::ParticleSystem>();

        model = Engine::SceneObject::Create("Model");
        // The model is neither at the origin nor unrotated, so a marker placed without the model's
        // transform ends up in the wrong spot. Its local x axis runs along world z here.
        model->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
        model->GetTransform()->SetRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
        props = Engine::SceneObject::Create("Props");
        auto* o = Engine::SceneObject::Create("Brush3D");
        // The object is inactive while the two transforms are assigned, so anything the brush does
        // on activation already finds them.
        o->SetActive(false);
        brush = o->AddComponent<Brush3D>();
        brush->MeshTransform = model->GetTransform();
        brush->PropsTransform = props->GetTransform();
        o->SetActive(true);
    }

    // Three markers: two 0.004 apart, one far off; normals up, sideways, down.
    void SetupThree(bool telegraph) {
        brush->Setup({{0.0f, 0.0f, 0.0f}, {0.004f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}}, {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}}, prototype, telegraph);
    }
    // Paint takes world points, while the markers are described in the model's space; tests
    // convert through this to aim at a known marker.
    glm::vec3 World(const glm::vec3& local) const { return model->GetTransform()->TransformPoint(local); }

    std::shared_ptr<Engine::Mesh> markerMesh;
    std::shared_ptr<Engine::Material> markerMaterial;
    Engine::SceneObject* prototype = nullptr;
    Engine::SceneObject* model = nullptr;
    Engine::SceneObject* props = nullptr;
    Brush3D* brush = nullptr;
};

// Returns the shared material, so that comparing pointers tells whether markers use one and the
// same material and not equal copies.
Engine::Material* MaterialOf(const Engine::Ref<Engine::SceneObject>& marker) {
    return marker.Get()->GetComponent<Engine::MeshRenderer>()->GetSharedMaterial();
}

TEST_F(Brush3DTest, SetupPlacesMarkersOnTheModelAndPulsesTheirSharedMaterial) {
    SetupThree(true);
    const auto& markers = brush->GetTelegraphObjects();
    ASSERT_EQ(markers.size(), 3u);
    const glm::vec3 local[] = {{0.0f, 0.0f, 0.0f}, {0.004f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}};
    const glm::vec3 normals[] = {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        Engine::Transform* t = markers[i].Get()->GetTransform();
        EXPECT_EQ(t->GetParent(), props->GetTransform());
        EXPECT_LT(glm::length(t->GetPosition() - World(local[i])), 1e-5f) << i;
        const glm::vec3 up = Engine::Rotation::Up(t->GetRotation());
        // The model's rotation alone is applied to the normal, as position must not affect a
        // direction. A dot product above 0.999 allows about 2.5 degrees of error. The third normal
        // is the extreme case: it points exactly opposite to the up axis.
        EXPECT_GT(glm::dot(up, model->GetTransform()->GetRotation() * normals[i]), 0.999f) << "marker " << i << " stands on its normal";
        EXPECT_TRUE(markers[i].Get()->IsActiveInHierarchy());
    }
    Engine::Material* shared = brush->GetTelegraphMaterial();
    ASSERT_NE(shared, nullptr);
    // One material for all telegraphed markers means that animating a single opacity pulses them
    // together.
    for (const auto& m : markers) EXPECT_EQ(MaterialOf(m), shared);
    ASSERT_NE(brush->GetPaintMaterial(), nullptr);
    EXPECT_EQ(brush->GetPaintMaterial()->GetFloat("_Opacity"), 1.0f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Opacity"), 0.2f);
    // Half a second of delay, then a second up to 0.6 and a second back down to 0.2, again and again.
    Step(10);  // 0.5 s
    EXPECT_NEAR(shared->GetFloat("_Opacity"), 0.2f, 1e-3f) << "still waiting";
    Step(10);  // 1.0 s
    // One second is halfway up the ramp that runs from 0.5 s to 1.5 s. A straight ramp would give
    // 0.4; the wide bounds leave the easing free.
    EXPECT_GT(shared->GetFloat("_Opacity"), 0.25f);
    EXPECT_LT(shared->GetFloat("_Opacity"), 0.55f);
    Step(10);  // 1.5 s
    EXPECT_NEAR(shared->GetFloat("_Opacity"), 0.6f, 1e-3f);
    Step(20);  // 2.5 s
    EXPECT_NEAR(shared->GetFloat("_Opacity"), 0.2f, 1e-3f);
    // The delay belongs to every loop: 2.5 s end the first pulse, then come 0.5 s of waiting and 1
    // s of rising. Without the repeated delay the second top would be at 3.5 s and the opacity
    // would already be falling at 4 s.
    Step(30);  // 4.0 s: the second pulse's top
    EXPECT_NEAR(shared->GetFloat("_Opacity"), 0.6f, 1e-3f) << "the pulse loops";
}

TEST_F(Brush3DTest, PaintShowsEveryMarkerWithinTheErrorRadiusAndNothingFarther) {
    SetupThree(true);
    brush->Paint(World({0.2f, 0.0f, 0.0f}));
    EXPECT_EQ(brush->GetPaintedObjects().size(), 0u) << "farther than 0.01 from every marker";
    // The point is sqrt(0.002² + 0.005²), about 0.0054, from each of the close pair and so inside
    // the radius for both; the third marker is almost 0.5 away.
    brush->Paint(World({0.002f, 0.005f, 0.0f}));
    ASSERT_EQ(brush->GetPaintedObjects().size(), 2u) << "near both of the close pair";
    EXPECT_EQ(brush->GetTelegraphObjects().size(), 1u);
    for (const auto& m : brush->GetPaintedObjects()) {
        EXPECT_EQ(MaterialOf(m), brush->GetPaintMaterial());
        EXPECT_TRUE(m.Get()->GetComponent<Engine::ParticleSystem>()->IsPlaying());
        // Read before any step, so this is the scale Paint itself sets when it starts the pop.
        EXPECT_FLOAT_EQ(m.Get()->GetTransform()->GetLocalScale().x, 0.5f) << "the pop starts small";
    }
    Step(4);
    EXPECT_GT(brush->GetPaintedObjects()[0].Get()->GetTransform()->GetLocalScale().x, 1.0f) << "the pop overshoots";
    Step(10);
    EXPECT_FLOAT_EQ(brush->GetPaintedObjects()[0].Get()->GetTransform()->GetLocalScale().x, 1.0f) << "and settles";
    // Distance plays no part here: the marker at 0.5 is painted too. A total of 3 also shows that
    // the two already painted are not added again.
    brush->PaintAll();
    EXPECT_EQ(brush->GetPaintedObjects().size(), 3u);
    EXPECT_TRUE(brush->GetTelegraphObjects().empty());
}

TEST_F(Brush3DTest, ResetTakesPaintedMarkersBackAndCleanDestroysOnlyUnpaintedOnes) {
    SetupThree(true);
    brush->Paint(World({0.5f, 0.0f, 0.0f}));
    ASSERT_EQ(brush->GetPaintedObjects().size(), 1u);
    // Copied out, because ResetBrush empties the list it comes from and the same marker has to be
    // recognised afterwards.
    const Engine::Ref<Engine::SceneObject> painted = brush->GetPaintedObjects()[0];
    brush->ResetBrush();
    EXPECT_TRUE(brush->GetPaintedObjects().empty());
    ASSERT_EQ(brush->GetTelegraphObjects().size(), 3u);
    EXPECT_EQ(brush->GetTelegraphObjects().back(), painted);
    EXPECT_EQ(MaterialOf(painted), brush->GetTelegraphMaterial());
    EXPECT_FALSE(painted.Get()->GetComponent<Engine::ParticleSystem>()->IsPlaying());
    // Leaves one painted and two unpainted markers, so that Clean has both kinds to tell apart.
    brush->Paint(World({0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(brush->GetPaintedObjects().size(), 1u) << "a reset marker paints again";

    // A copy again, since Clean empties the list; the references in it then show whether their
    // objects still exist.
    std::vector<Engine::Ref<Engine::SceneObject>> unpainted = brush->GetTelegraphObjects();
    brush->Clean();
    // Destruction takes effect with the frame, so the references are checked after a step.
    Step();
    EXPECT_TRUE(brush->GetTelegraphObjects().empty());
    for (const auto& m : unpainted) EXPECT_EQ(m.Get(), nullptr) << "destroyed";
    EXPECT_NE(painted.Get(), nullptr) << "painted markers stay";
}

TEST_F(Brush3DTest, WithoutTelegraphUnpaintedMarkersAreInvisibleAndWithoutPositionsNothingIsMade) {
    SetupThree(false);
    // Without telegraphing the markers and their material still exist, ready to be painted; they
    // are fully transparent and no tween runs.
    EXPECT_EQ(brush->GetTelegraphMaterial()->GetFloat("_Opacity"), 0.0f);
    EXPECT_FALSE(brush->GetTelegraphTween().IsActive());
    SetupThree(true);
    EXPECT_TRUE(brush->GetTelegraphTween().IsActive());
    // With no positions there is not even a telegraph material, unlike the case above, where it
    // exists with opacity 0.
    brush->Setup({}, {}, prototype, true);
    EXPECT_TRUE(brush->GetTelegraphObjects().empty());
    EXPECT_FALSE(brush->GetTelegraphTween().IsActive()) << "the old pulse stopped, no new one";
    EXPECT_EQ(brush->GetTelegraphMaterial(), nullptr);
}

TEST_F(Brush3DTest, TheBrushToolForwardsPaintingAndResetsTheMarkers) {
    auto* o = Engine::SceneObject::Create("Tool");
    o->SetActive(false);
    auto* tool = o->AddComponent<BrushTool>();
    tool->Brush3D = brush;
    o->SetActive(true);
    SetupThree(true);
    // Aimed at the first marker, whose neighbour is 0.004 away and within the 0.01 radius, hence
    // two painted markers from one call.
    tool->Paint3D(World({0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(brush->GetPaintedObjects().size(), 2u);
    tool->Paint3DFull();
    EXPECT_EQ(brush->GetPaintedObjects().size(), 3u);
    tool->ResetBrush();
    EXPECT_TRUE(brush->GetPaintedObjects().empty());
    EXPECT_EQ(brush->GetTelegraphObjects().size(), 3u);
}

}  // namespace
