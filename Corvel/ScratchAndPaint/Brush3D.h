#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Corvel/ScratchAndPaint/ScratchAndPaintSettings.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Material;
class MeshCollider;
class ParticleSystem;
class SceneObject;
class Template;
class Transform;
}  // namespace Engine

namespace Ombrix::Corvel::ScratchAndPaint {

// Painting of markers placed on a model: Setup puts a marker at each point (given in the
// model's space), unpainted markers pulse through a shared material, and a paint point close to
// a marker's collider shows it painted with a pop and its particles. ResetBrush takes painted
// markers back to unpainted; Clean destroys the unpainted ones.
class Brush3D : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> MeshTransform;   // the painted model; positions and normals are in its space
    Engine::Ref<Engine::Transform> PropsTransform;  // parent of the markers

    // Markers from a template (content) or from a live prototype object.
    void Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const Engine::Template* marker,
               bool telegraph);
    void Setup(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const Engine::SceneObject* marker,
               bool telegraph);
    void Paint(const glm::vec3& position);
    void PaintAll();
    void Clean();
    void ResetBrush();
    void Show(int index);

    const std::vector<Engine::Ref<Engine::SceneObject>>& GetTelegraphObjects() const { return telegraphObjects; }
    const std::vector<Engine::Ref<Engine::SceneObject>>& GetPaintedObjects() const { return paintedObjects; }
    Engine::Material* GetTelegraphMaterial() const;
    Engine::Material* GetPaintMaterial() const { return paintMaterial.get(); }
    const Engine::Tween& GetTelegraphTween() const { return telegraphTween; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using MakeMarker = std::function<Engine::SceneObject*(Engine::SceneObject* parent)>;
    void SetupWith(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals, const MakeMarker& make, bool telegraph);
    const ScratchAndPaintSettings& Settings() const;
    void StopPulse();

    const ScratchAndPaintSettings* settings = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> telegraphObjects;
    std::vector<Engine::Ref<Engine::MeshCollider>> telegraphColliders;
    std::vector<Engine::Ref<Engine::ParticleSystem>> telegraphParticles;
    std::vector<Engine::Ref<Engine::SceneObject>> paintedObjects;
    // The painted markers' colliders and particles, in the same order, for ResetBrush.
    std::vector<Engine::Ref<Engine::MeshCollider>> paintedColliders;
    std::vector<Engine::Ref<Engine::ParticleSystem>> paintedParticles;
    Engine::Tween telegraphTween;
    Engine::Ref<Engine::Material> telegraphMaterial;
    std::unique_ptr<Engine::Material> paintMaterial;
};

}  // namespace Ombrix::Corvel::ScratchAndPaint
