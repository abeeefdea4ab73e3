/*
 * Checks that instances parked in the pool for an unloaded template are not handed out for another
 * one. The fixture writes eight small template files and points the asset database at them. The
 * test then walks neighbouring pairs: it parks an instance of the first, unloads that template,
 * loads the second and inspects what the pool offers for it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Content/AssetDatabase.h"
#include "Engine/Content/Template.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Pooling/ObjectPool.h"
#include "Tests/Engine/Content/TempContent.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

class ObjectPoolTest : public TestSupport::RuntimeFixture {
protected:
    ObjectPoolTest() {
        for (int i = 0; i < 8; ++i) {
            const std::string name = "T" + std::to_string(i);
            content.Write("Resources/Templates/" + name + ".json", R"({"Class": "Template", "Root": {"Name": ")" + name + "\"}}");
        }
        assets().SetContentRoot(content.Root());
    }
    Engine::AssetDatabase& assets() { return runtime->GetService<Engine::AssetDatabase>(); }
    Engine::ObjectPool& pool() { return runtime->GetService<Engine::ObjectPool>(); }

    ContentTests::TempContent content;
};

// Templates come and go with the levels that use them; a template loaded later (often at the
// address of one unloaded before) never gets the parked instances of another.
TEST_F(ObjectPoolTest, AnUnloadedTemplatesParkedInstancesGoToNoOtherTemplate) {
    for (int i = 0; i + 1 < 8; ++i) {
        const std::string first = "T" + std::to_string(i), second = "T" + std::to_string(i + 1);
        {
            // The only reference the test holds lives in this inner block; it has to be gone
            // before unused assets are unloaded below.
            std::shared_ptr<Engine::Template> a = assets().Load<Engine::Template>("Templates/" + first);
            ASSERT_NE(a, nullptr);
            Engine::SceneObject* instance = pool().Get(a.get());
            ASSERT_NE(instance, nullptr);
            pool().Release(instance);
            EXPECT_EQ(pool().CountFree(a.get()), 1);
        }
        assets().UnloadUnusedAssets();
        std::shared_ptr<Engine::Template> b = assets().Load<Engine::Template>("Templates/" + second);
        ASSERT_NE(b, nullptr);
        // Nothing of the second template may be parked yet, even if it landed at the first one's
        // address.
        EXPECT_EQ(pool().CountFree(b.get()), 0) << second;
        Engine::SceneObject* got = pool().Get(b.get());
        ASSERT_NE(got, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix and allows a suffix on the name.
        EXPECT_EQ(got->GetName().rfind(second, 0), 0u) << "an instance of " << second << ", not " << got->GetName();
        pool().Release(got);
    }
}

}  // namespace
