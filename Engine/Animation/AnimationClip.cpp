/*
 * Applies a clip's curves to an object tree at a given time and maps property names to the
 * Property enum. Sample finds each curve's object by path, evaluates the curve and replaces a
 * single axis, leaving the others as they are. The time is passed to the curves as given: length
 * and loop are not applied here.
 */
#include "Engine/Animation/AnimationClip.h"


#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Rotation.h"

namespace Engine {

namespace {
// For "Child/Grandchild" it looks up "Child", moves start to 6, then looks up "Grandchild" below
// it. An empty path returns root, and a missing part ends the walk with null.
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
    for (const PropertyCurve& c : curves) {
        SceneObject* o = FindPath(root, c.path);
        if (o == nullptr) continue;  // a missing child is skipped, as the rest of the clip still applies
        Transform* t = o->GetTransform();
        const float v = c.curve.Evaluate(time);
        // Relies on the enum listing x, y, z for position, then scale, then Euler angles:
        // LocalScaleY is 4, so 4 % 3 = 1 is y and 4 / 3 = 1 is scale.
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
                glm::vec3 e = Rotation::ToEuler(t->GetLocalRotation());
                e[axis] = v;
                t->SetLocalRotation(Rotation::Euler(e));
                break;
            }
        }
    }
}

bool AnimationClip::ParseProperty(const std::string& text, Property& out) {
    // Must keep the order of Property, since the index is cast straight to it.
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
