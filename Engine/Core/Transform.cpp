/*
 * Works out world placement from the local position, rotation and scale by walking up the parent
 * chain on every call. Nothing is cached, so a change to an ancestor shows in the next read, and
 * the cost grows with depth. The world setters convert their argument into the parent's space and
 * store only the local value. Hierarchy calls are passed to the SceneObject.
 */
#include "Engine/Core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "Engine/Core/SceneObject.h"

namespace Engine {

// Scale applies to a point first, then rotation, then translation. With position (1,0,0), scale 2
// and no rotation, local point (1,0,0) lands at (3,0,0).
glm::mat4 Transform::GetLocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::GetLocalToWorldMatrix() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLocalToWorldMatrix() * GetLocalMatrix() : GetLocalMatrix();
}

glm::mat4 Transform::GetWorldToLocalMatrix() const { return glm::inverse(GetLocalToWorldMatrix()); }

glm::vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    // The parent's matrix alone is enough: an object's own rotation and scale do not move its
    // origin. The w of 1 lets the translation take part.
    return parent ? glm::vec3(parent->GetLocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? glm::normalize(parent->GetRotation() * localRotation_) : localRotation_;
}

glm::vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetLossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& p) {
    const Transform* parent = GetParent();
    localPosition_ = parent ? glm::vec3(parent->GetWorldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
}

void Transform::SetRotation(const glm::quat& q) {
    const Transform* parent = GetParent();
    // World rotation is parent * local, so the local part is inverse(parent) * world, in that
    // order.
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->GetRotation()) * q) : glm::normalize(q);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Directions are only rotated; position and scale play no part, so the length is kept.
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return GetRotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(GetRotation()) * d; }

glm::vec3 Transform::Forward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Up() const { return GetRotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::Right() const { return GetRotation() * glm::vec3(1, 0, 0); }

Transform* Transform::GetParent() const {
    SceneObject* o = GetSceneObject();
    // Null for a root object, which is what ends the recursion in the world getters.
    return (o && o->GetParent()) ? o->GetParent()->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject()->SetParent(parent ? parent->GetSceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::GetChildCount() const { return GetSceneObject()->GetChildCount(); }
Transform* Transform::GetChild(std::size_t index) const { return GetSceneObject()->GetChild(index)->GetTransform(); }
int Transform::GetSiblingIndex() const { return GetSceneObject()->GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { GetSceneObject()->SetSiblingIndex(index); }
bool Transform::IsChildOf(const Transform* ancestor) const {
    // A transform counts as a child of itself; a null ancestor gives false.
    return ancestor && (ancestor == this || GetSceneObject()->IsDescendantOf(ancestor->GetSceneObject()));
}

}  // namespace Engine
