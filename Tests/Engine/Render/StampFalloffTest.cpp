#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>
#include <vector>

#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"

using namespace Engine;

namespace {

// The brushless stamp is a disc at full strength out to three quarters of its radius, then a
// smoothstep rim down to nothing at the radius; nothing outside. Written here from that
// definition, apart from the kernel's code.
float DiscAlpha(float distance, float radius, float opacity) {
    if (distance >= radius) return 0.0f;
    const float rimStart = 0.75f * radius;
    if (distance <= rimStart) return opacity;
    const float x = (distance - rimStart) / (radius - rimStart);
    const float smooth = x * x * (3.0f - 2.0f * x);
    return opacity * (1.0f - smooth);
}

struct FalloffCase {
    const char* name;
    float opacity;
};
void PrintTo(const FalloffCase& c, std::ostream* os) { *os << c.name; }

class StampFalloff : public ::testing::TestWithParam<FalloffCase> {};

TEST_P(StampFalloff, AlphaFollowsTheDiscAndItsRim) {
    // The centre is texel (128, 128)'s centre and the radius 64 texels, so every distance below
    // is exact in texture coordinates.
    constexpr int kWidth = 256, kHeight = 256, kRow = 128, kCentre = 128;
    constexpr float kRadiusTexels = 64.0f;
    const float radius = kRadiusTexels / kWidth;
    const glm::vec2 centre{(kCentre + 0.5f) / kWidth, (kRow + 0.5f) / kHeight};
    Material m(Shader::Find(BuiltinShaders::kStamp));
    m.SetVector("_From", {centre, 0, 0});
    m.SetVector("_To", {centre, 0, 0});
    m.SetFloat("_Radius", radius);
    m.SetFloat("_Opacity", GetParam().opacity);
    m.SetFloat("_MaxOpacity", 1.0f);
    m.SetColor("_PaintColor", Color::White());
    RenderTexture canvas(kWidth, kHeight, TextureFormat::RGBA8);
    canvas.Fill(Color(0, 0, 0, 0));
    Graphics::Blit(nullptr, canvas, m);

    // Centre, inside the disc, where the rim starts, its middle, late in it, the radius, beyond.
    const std::vector<float> fractions{0.0f, 0.5f, 0.75f, 0.875f, 0.9375f, 1.0f, 1.0f + 1.0f / kRadiusTexels};
    for (float f : fractions) {
        for (int side : {-1, 1}) {
            const int x = kCentre + side * static_cast<int>(std::lround(f * kRadiusTexels));
            const float want = DiscAlpha(std::abs(static_cast<float>(x - kCentre)) / kWidth, radius, GetParam().opacity);
            const Color got = canvas.GetPixel(x, kRow);
            // White paint over clear black: colour and alpha both carry the stamp's alpha.
            EXPECT_NEAR(got.a, want, 1.0f / 255.0f) << "at " << f << " r, side " << side;
            EXPECT_NEAR(got.r, want, 1.0f / 255.0f) << "at " << f << " r, side " << side;
        }
    }
    // Off the axes the distance is Euclidean: offsets of 40, 55, 60 and 65 texels.
    for (const auto& [dx, dy] : {std::pair{24, 32}, std::pair{33, 44}, std::pair{-36, 48}, std::pair{39, -52}}) {
        const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy)) / kWidth;
        const float want = DiscAlpha(d, radius, GetParam().opacity);
        EXPECT_NEAR(canvas.GetPixel(kCentre + dx, kRow + dy).a, want, 1.0f / 255.0f) << "offset " << dx << "," << dy;
    }
}

INSTANTIATE_TEST_SUITE_P(Render, StampFalloff,
                         ::testing::Values(FalloffCase{"FullOpacity", 1.0f}, FalloffCase{"SoftOpacity", 0.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
