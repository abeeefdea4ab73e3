// The list of enabled renderers the presenter draws from, instead of walking the scenes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Tests/Support/RuntimeFixture.h"

using namespace Engine;

namespace {

class RendererList : public TestSupport::RuntimeFixture {
protected:
    // Copying into a set makes the comparisons independent of list order. A set also swallows
    // duplicates, so a renderer listed twice would go unnoticed here; the size check at the end of
    // the first test covers that.
    static std::set<const Renderer*> Listed() {
        const auto& list = Renderer::GetEnabled();
        return {list.begin(), list.end()};
    }
};

// Each step of a renderer's life, with what the list holds afterwards; destroying and
// disabling from the middle of the list keeps the others in it.
TEST_F(RendererList, HoldsExactlyTheActiveAndEnabledRenderers) {
    std::vector<Renderer*> r;
    std::vector<SceneObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(SceneObject::Create("R" + std::to_string(i)));
        r.push_back(objects.back()->AddComponent<MeshRenderer>());
    }
    EXPECT_EQ(Listed(), (std::set<const Renderer*>{r[0], r[1], r[2], r[3]}));

    r[1]->SetEnabled(false);
    EXPECT_EQ(Listed(), (std::set<const Renderer*>{r[0], r[2], r[3]}));
    // Deactivating the object must take its renderer off the list although the renderer's own
    // enabled flag is untouched. With r[1] still disabled, only r[2] and r[3] are left.
    objects[0]->SetActive(false);
    EXPECT_EQ(Listed(), (std::set<const Renderer*>{r[2], r[3]}));
    r[1]->SetEnabled(true);
    objects[0]->SetActive(true);
    EXPECT_EQ(Listed(), (std::set<const Renderer*>{r[0], r[1], r[2], r[3]}));

    // Destroy is deferred, so the list is compared only after a Step has carried it out. From then
    // on objects[2] and r[2] must not be used.
    Engine::Destroy(objects[2]);
    runtime->Step();
    EXPECT_EQ(Listed(), (std::set<const Renderer*>{r[0], r[1], r[3]}));
    EXPECT_EQ(Renderer::GetEnabled().size(), 3u) << "no renderer twice";
}

TEST_F(RendererList, EachKindSaysWhatItIs) {
    SceneObject* o = SceneObject::Create("Kinds");
    EXPECT_EQ(o->AddComponent<MeshRenderer>()->GetKind(), Renderer::Kind::Mesh);
    EXPECT_EQ(SceneObject::Create("L")->AddComponent<LineRenderer>()->GetKind(), Renderer::Kind::Line);
    EXPECT_EQ(SceneObject::Create("S")->AddComponent<SpriteRenderer>()->GetKind(), Renderer::Kind::Sprite);
    EXPECT_EQ(SceneObject::Create("T")->AddComponent<TextMesh>()->GetKind(), Renderer::Kind::Text);
    EXPECT_EQ(SceneObject::Create("P")->AddComponent<ParticleSystemRenderer>()->GetKind(), Renderer::Kind::Particles);
}

// These comparisons use vectors, so order counts. Disabling a light gives up its place and
// enabling it again puts it at the back: {a, b} becomes {b}, then {b, a}. A version that kept the
// old slot would fail the last check.
TEST_F(RendererList, LightsAreListedInEnablingOrder) {
    Light* a = SceneObject::Create("A")->AddComponent<Light>();
    Light* b = SceneObject::Create("B")->AddComponent<Light>();
    EXPECT_EQ(Light::GetEnabled(), (std::vector<Light*>{a, b}));
    a->SetEnabled(false);
    EXPECT_EQ(Light::GetEnabled(), (std::vector<Light*>{b}));
    a->SetEnabled(true);
    EXPECT_EQ(Light::GetEnabled(), (std::vector<Light*>{b, a}));
}

}  // namespace
