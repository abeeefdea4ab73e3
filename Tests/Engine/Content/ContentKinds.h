/*
 * Declares the classes that the content tests load, write, inspect and clone. KindHolder carries
 * one member for each kind of value under test, and the other types serve as its asset, its
 * embedded record and its inline shapes. The defaults matter: tests read them to tell a member
 * that was left alone from one that was loaded.
 */
#pragma once
// Test classes covering every field kind, shared by the content tests of this folder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/Asset.h"
#include "Engine/Content/ClassRef.h"
#include "Engine/Content/PersistentEvent.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Curve.h"

#include <glm/gtc/quaternion.hpp>

namespace ContentTests {

enum class Mood { Calm, Busy };

class KindAsset : public Engine::Asset {
public:
    int Value = 0;
};

// A plain record embedded by value.
struct KindRecord {
    std::string Label;
    float Weight = 0.0f;
    Engine::Ref<Engine::SceneObject> Target;
};

// Inline polymorphic records.
class KindShape : public Engine::Object {
public:
    float Size = 0.0f;
};
class KindCircle : public KindShape {
public:
    float Radius = 0.0f;
};

class KindHolder : public Engine::Component {
public:
    bool Flag = false;
    int Count = 0;
    float Ratio = 0.0f;
    std::string Text;
    Mood State = Mood::Calm;
    glm::vec2 V2{0.0f};
    glm::vec3 V3{0.0f};
    glm::vec4 V4{0.0f};
    // The glm constructor takes w first, so this is the identity rotation.
    glm::quat Turn{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color Tint;
    Engine::Curve Curve;
    std::vector<int> Numbers;
    std::vector<Engine::Ref<Engine::SceneObject>> Others;
    std::map<std::string, float> Named;
    Engine::ClassMap<int> PerClass;
    Engine::Ref<Engine::SceneObject> Friend;
    Engine::Ref<KindHolder> Peer;
    std::shared_ptr<KindAsset> Data;
    Engine::ClassRef Kind;
    // Held through the base class, so a KindCircle can sit here; its class comes from the "Class"
    // member of the JSON.
    std::unique_ptr<KindShape> Shape;
    KindRecord Record;
    Engine::PersistentEvent<int> OnValue;

    int GetLimit() const { return limit_; }
    void SetLimit(int v) { limit_ = v; }
    // Computed from Count on each call: a Count of -4 gives -8.
    int GetDerived() const { return Count * 2; }

    void Receive(int v) { received.push_back(v); }
    // Takes no argument although OnValue carries an int; the -1 marks such a call in received.
    void Ping() { received.push_back(-1); }
    std::vector<int> received;

private:
    int limit_ = 0;
};

}  // namespace ContentTests
