#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

// Placement of a scene object: local position, rotation and scale relative to the parent.
// Every scene object has exactly one; it cannot be removed or disabled. The hierarchy itself
// lives on SceneObject; the parent/child calls here forward to it.
class Transform : public Component {
public:
    const glm::vec3& GetLocalPosition() const { return localPosition_; }
    const glm::quat& GetLocalRotation() const { return localRotation_; }
    const glm::vec3& GetLocalScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& q) { localRotation_ = glm::normalize(q); }
    void SetLocalScale(const glm::vec3& s) { localScale_ = s; }

    glm::vec3 GetPosition() const;
    glm::quat GetRotation() const;
    // World scale ignoring skew from rotated, non-uniformly scaled parents.
    glm::vec3 GetLossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);

    glm::mat4 GetLocalMatrix() const;
    glm::mat4 GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;

    // +Z, +Y and +X of the world rotation.
    glm::vec3 Forward() const;
    glm::vec3 Up() const;
    glm::vec3 Right() const;

    Transform* GetParent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t GetChildCount() const;
    Transform* GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform* ancestor) const;

protected:
    bool CanBeDisabled() const override { return false; }

private:
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace Engine
