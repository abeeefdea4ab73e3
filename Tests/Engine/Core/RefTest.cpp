/*
 * Checks that a Ref to an engine object reads as null once the object is gone, instead of
 * dangling. The tests cover plain objects that leave scope, scene objects whose destruction waits
 * for the end of a frame, comparison and hashing, and casts between Ref types.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "Engine/Core/Destroy.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

using namespace Engine;

TEST(Ref, ReadsNullOnceTheObjectIsDeleted) {
    Ref<Object> ref;
    EXPECT_FALSE(ref);
    {
        Object o("temp");
        ref = &o;
        EXPECT_TRUE(ref.IsAlive());
        EXPECT_EQ(ref->GetName(), "temp");
    }
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_TRUE(ref == nullptr);
    // A new object in the recycled slot is not mistaken for the old one.
    Object reused("reused");
    EXPECT_EQ(ref.Get(), nullptr);
}

TEST(Ref, DeferredDestroyKeepsItAliveUntilTheFrameEnds) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("A");
    Ref<SceneObject> ref(o);
    // Refers to a component of a child, to show that destroying the parent takes its whole subtree
    // along.
    Ref<Transform> child(SceneObject::Create("B", o)->GetTransform());
    Destroy(o);
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_FALSE(ref->IsDestroyed());
    EXPECT_TRUE(child.IsAlive());
    runtime.Step();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_FALSE(child.IsAlive());
}

TEST(Ref, ComparesByIdentityAndHashes) {
    Object a("a"), b("b");
    Ref<Object> ra1(&a), ra2(&a), rb(&b);
    EXPECT_TRUE(ra1 == ra2);
    EXPECT_FALSE(ra1 == rb);
    // ra1 and ra2 are equal and hash alike, so three entries collapse to two.
    std::unordered_set<Ref<Object>> set{ra1, ra2, rb};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Ref, UpcastsAndChecksDowncasts) {
    Runtime runtime;
    SceneObject* o = SceneObject::Create("A");
    Ref<Transform> t(o->GetTransform());
    Ref<Component> c = t;
    EXPECT_EQ(c.Get(), o->GetTransform());
    EXPECT_TRUE(c.As<Transform>().IsAlive());
    Ref<Object> asObject(o);
    // A SceneObject isn't a Transform, so the checked cast yields an empty Ref.
    EXPECT_FALSE(asObject.As<Transform>().IsAlive());
}
