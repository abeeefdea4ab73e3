#include "Engine/Animation/AnimationClip.h"

#include <glm/gtc/quaternion.hpp>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"

namespace Engine {

float AnimationClip::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return span > 0.0f ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

namespace {
SceneObject* FindPath(SceneObject& root, const std::string& path) {
    SceneObject* o = &root;
    std::size_t start = 0;
    while (o != nullptr && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        o = o->FindChild(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return o;
}
}  // namespace

void AnimationClip::Sample(SceneObject& root, float time) const {
    for (const Curve& c : curves) {
        SceneObject* o = FindPath(root, c.path);
        if (o == nullptr) continue;  // a missing child is skipped, as the rest of the clip still applies
        Transform* t = o->GetTransform();
        const float v = c.Evaluate(time);
        const int axis = static_cast<int>(c.property) % 3;
        switch (static_cast<int>(c.property) / 3) {
            case 0: {
                glm::vec3 p = t->GetLocalPosition();
                p[axis] = v;
                t->SetLocalPosition(p);
                break;
            }
            case 1: {
                glm::vec3 s = t->GetLocalScale();
                s[axis] = v;
                t->SetLocalScale(s);
                break;
            }
            default: {
                glm::vec3 e = glm::degrees(glm::eulerAngles(t->GetLocalRotation()));
                e[axis] = v;
                t->SetLocalRotation(glm::quat(glm::radians(e)));
                break;
            }
        }
    }
}

bool AnimationClip::ParseProperty(const std::string& text, Property& out) {
    static const char* const kNames[] = {"localPosition.x", "localPosition.y", "localPosition.z",
                                         "localScale.x",    "localScale.y",    "localScale.z",
                                         "localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"};
    for (int i = 0; i < 9; ++i) {
        if (text == kNames[i]) {
            out = static_cast<Property>(i);
            return true;
        }
    }
    return false;
}

}  // namespace Engine
