#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TexelRect.h"

namespace Engine {

// A lawn of InstanceCount blades over the rectangle of its object's position plus and minus its
// local scale in x and z; the presenter draws them all in one instanced draw. The material's
// "_CutTexture" (white: grass, black: cut) is mapped over that rectangle ("_PivotPosWS",
// "_BoundSize") and collapses the blades where it is dark; "_GrassBendingRT" bends blades away
// from the renderers tagged "GrassBending" that stand over the lawn.
class GrassRenderer : public Renderer {
public:
    static constexpr std::uint64_t kPositionSeed = 123;
    static constexpr int kBendingSize = 64;
    static constexpr const char* kBendingTag = "GrassBending";

    int InstanceCount = 0;
    float BladeHeight = 0.45f;
    float BladeWidth = 0.07f;

    Kind GetKind() const override { return Kind::Grass; }
    Bounds GetWorldBounds() const override;

    // Sets "_CutTexture" on this renderer's material (null: no blade is cut).
    void SetCutTexture(Texture* cutTexture);
    Texture* GetCutTexture() const;
    // Whether the blade at a world position stands where the cut mask is dark (a CPU mirror of
    // the shader's test, for tools and tests).
    bool IsCutAt(const glm::vec3& world) const;

    // Blade positions, made from a generator of their own seeded with kPositionSeed, so the
    // shared generator's sequence (and --seed) is untouched; remade when the count or the
    // rectangle changed. The version changes with every remake (the presenter re-uploads then).
    const std::vector<glm::vec3>& GetPositions() const;
    std::uint64_t GetPositionsVersion() const { return positionsVersion_; }

    RenderTexture* GetBendingTexture() const { return bending_.get(); }
    // Stamps this frame's bending objects into the bending texture, rewriting only the boxes of
    // this and the last frame.
    void UpdateBending();

    void OnEnable() override;

protected:
    void OnAfterUpdates() override { UpdateBending(); }

private:
    void UpdateMaterial();
    // Texture coordinate of a world point over the lawn's rectangle.
    glm::vec2 ToLawn(const glm::vec3& world) const;

    mutable std::vector<glm::vec3> positions_;
    mutable std::uint64_t positionsVersion_ = 0;
    mutable glm::vec3 madeFor_{0.0f};
    mutable glm::vec3 madeForScale_{0.0f};
    mutable int madeCount_ = -1;
    std::unique_ptr<RenderTexture> bending_;
    std::vector<TexelRect> lastBoxes_;
    std::vector<TexelRect> boxes_;
};

}  // namespace Engine
