/*
 * Loads colliders from JSON fields through the type registry and checks that the values arrive in
 * the components. Authored does the creating, loading and attaching, and each call overwrites the
 * shared error count. The sphere is also raycast, which shows that loaded values reach the physics
 * world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Content/Json.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Physics/CapsuleCollider.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/SphereCollider.h"

using namespace Engine;

namespace {

// Loads `fields` into a new component of `type` on a new object; the load's error count goes to `errors`.
template <class T>
T* Authored(const std::string& type, const std::string& fields, int& errors) {
    // The registry makes the object from its name alone, so T must be the class registered under
    // that name: the cast on return is unchecked.
    std::unique_ptr<Object> made = TypeRegistry::Create(type);
    EXPECT_NE(made, nullptr) << type;
    if (made == nullptr) return nullptr;
    LoadContext ctx(type + ".json", nullptr);
    TypeRegistry::LoadFields(*made, Json::parse(fields), ctx, type);
    errors = ctx.ErrorCount();
    auto* o = SceneObject::Create(type);
    // Fields are loaded before attaching, and a load with errors still attaches its component.
    // Ownership passes from the released pointer to the new scene object; the caller only borrows
    // the result.
    return static_cast<T*>(o->AttachComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release()))));
}

TEST(ColliderContent, ShapesAndTheTriggerFlagAreAuthoredInContent) {
    Runtime runtime;
    // Starts at -1 so that the first check for 0 errors also proves that the count was written.
    int errors = -1;
    auto* box = Authored<BoxCollider>("BoxCollider", R"({"IsTrigger": true, "Center": [0, 1, 2], "Size": [4, 2, 0.5]})", errors);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->center, glm::vec3(0, 1, 2));
    EXPECT_EQ(box->size, glm::vec3(4, 2, 0.5f));

    auto* sphere = Authored<SphereCollider>("SphereCollider", R"({"Center": [0, 0.6, 0], "Radius": 0.3})", errors);
    ASSERT_NE(sphere, nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_FALSE(sphere->IsTrigger());
    EXPECT_FLOAT_EQ(sphere->radius, 0.3f);
    // What was authored is what the physics world finds.
    RaycastHit hit;
    // The ray falls from y = 10 onto a sphere centred at 0.6 with radius 0.3, so it meets the top
    // at 0.6 + 0.3 = 0.9.
    EXPECT_TRUE(runtime.GetService<PhysicsWorld>().Raycast(Ray({0, 10, 0}, {0, -1, 0}), hit, 20.0f, LayerMask(), TriggerQuery::Ignore));
    EXPECT_NEAR(hit.point.y, 0.9f, 1e-4f);

    auto* capsule = Authored<CapsuleCollider>("CapsuleCollider", R"({"Radius": 0.25, "Height": 1.5, "Direction": 2})", errors);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(capsule->direction, 2);
    EXPECT_FLOAT_EQ(capsule->height, 1.5f);

    Authored<BoxCollider>("BoxCollider", R"({"Size": "large"})", errors);
    EXPECT_EQ(errors, 1) << "a size that is no vector";
}

}  // namespace
