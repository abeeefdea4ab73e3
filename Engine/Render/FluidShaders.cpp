/*
 * Holds the CPU kernels of a grid fluid solver, with splats, a normal map and a colour fill, and
 * registers each as a shader with one pass. The full-grid passes read material textures through
 * Input and write every target texel in parallel bands of rows. They read neighbours while other
 * rows are being written, so their inputs must be other textures than the target. The splats
 * instead walk a small box around a stroke and blend into the target in place. Velocity lies in r
 * and g; the divergence pass writes its scalar to r, and the gradient pass reads pressure from r.
 */
#include "Engine/Render/FluidShaders.h"

#include <memory>

#include "Engine/Render/FlushDenormals.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/RowParallel.h"
#include "Engine/Render/Shader.h"

namespace Engine {
namespace {

// Clamped texel reads of one input; a missing input reads as zero. Float RGBA inputs are read
// from their storage directly.
class Input {
public:
    // Holds borrowed pointers to the texture and its storage, so an Input must not outlive the
    // draw or a reallocation of the texture.
    Input(const Material& m, const char* name) : t_(m.GetTexture(name)) {
        if (t_ == nullptr) return;
        w_ = t_->GetWidth(), h_ = t_->GetHeight();
        if (t_->GetFormat() == TextureFormat::RGBAFloat || t_->GetFormat() == TextureFormat::RGBAHalf) f_ = t_->Floats().data();
    }
    Color At(int x, int y) const {
        if (t_ == nullptr) return {0.0f, 0.0f, 0.0f, 0.0f};
        // Coordinates outside repeat the edge texel, so the kernels can ask for x - 1 or y + 1
        // without border tests of their own.
        x = std::clamp(x, 0, w_ - 1), y = std::clamp(y, 0, h_ - 1);
        if (f_ != nullptr) {
            // Four floats per texel, rows one after another: in a texture 8 wide, texel (3, 2)
            // starts at (2 * 8 + 3) * 4 = 76.
            const float* p = f_ + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
            return {p[0], p[1], p[2], p[3]};
        }
        return t_->TexelUnchecked(x, y);
    }
    // Bilinear with clamped addressing at a texture coordinate.
    Color Bilinear(float u, float v) const {
        // Texel centres lie at half steps, hence the shift. With 4 columns, u = 0.375 gives px =
        // 1, exactly column 1.
        const float px = u * static_cast<float>(w_) - 0.5f, py = v * static_cast<float>(h_) - 0.5f;
        // floor is needed because a plain cast rounds towards zero. At u = 0, px is -0.5: floor
        // gives column -1 with fraction 0.5, and clamping turns both neighbours into column 0.
        const float fx0 = std::floor(px), fy0 = std::floor(py);
        const float fx = px - fx0, fy = py - fy0;
        const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
        const Color a = At(x0, y0), b = At(x0 + 1, y0), c = At(x0, y0 + 1), d = At(x0 + 1, y0 + 1);
        const auto lerp = [](const Color& p, const Color& q, float s) {
            return Color{p.r + (q.r - p.r) * s, p.g + (q.g - p.g) * s, p.b + (q.b - p.b) * s, p.a + (q.a - p.a) * s};
        };
        return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
    }

private:
    const Texture* t_;
    const float* f_ = nullptr;
    int w_ = 0, h_ = 0;
};

// Kept out of line: with the control-register writes of FlushDenormals in the same body the
// compiler schedules the texel loop far worse (the drawn passes ran half as fast again).
template <class F>
__attribute__((noinline)) void TexelRows(RenderTexture& target, const F& f, int y0, int y1) {
    const int w = target.GetWidth();
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < w; ++x) target.StoreUnchecked(x, y, f(x, y));
}

// Calls f for every texel and stores what it returns. Bands may run at the same time, so f must do
// no more than read shared data.
template <class F>
void EachTexel(RenderTexture& target, F&& f) {
    RowParallel::For(0, target.GetHeight(), target.GetWidth(), [&](int y0, int y1) {
        // The floating-point control register belongs to a thread, so each band sets it for
        // itself.
        FlushDenormals flush;
        TexelRows(target, f, y0, y1);
    });
}

Color Scaled(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

// Moves a field along the velocity by looking backwards: each texel takes the value found where
// the flow would have come from, scaled by the dissipation. Reading backwards gives every target
// texel exactly one value, where pushing values forwards would leave gaps and overlaps.
void Advect(const PassContext& c) {
    const Material& m = c.material;
    const Input velocity(m, "_Velocity"), field(m, "_Field");
    // k turns a velocity into an offset in texture coordinates. With timestep 0.02, _Rdx 50 and
    // epsilon 0.01 it is 0.01, so a velocity of 3 reaches back 0.03, or three texels of a grid 100
    // wide.
    const float eps = m.GetFloat("_Epsilon"), k = m.GetFloat("_Timestep") * m.GetFloat("_Rdx") * eps;
    const float dissipation = m.GetFloat("_Dissipation");
    EachTexel(c.target, [&](int x, int y) {
        const Color v = velocity.At(x, y);
        const float u = (static_cast<float>(x) + 0.5f) * eps - k * v.r, w = (static_cast<float>(y) + 0.5f) * eps - k * v.g;
        return Scaled(field.Bilinear(u, w), dissipation);
    });
}

// One relaxation step: the four neighbours plus alpha times the right-hand side, all times beta.
// Neighbours 1, 2, 3, 4 with alpha -1, right-hand side 2 and beta 0.25 give (10 - 2) * 0.25 = 2.
// The step uses old values throughout, so to iterate, the result has to be bound as "_Pressure"
// for the next draw into another texture.
void Jacobi(const PassContext& c) {
    const Material& m = c.material;
    const Input x(m, "_Pressure"), b(m, "_Divergence");
    const float alpha = m.GetFloat("_Alpha"), beta = m.GetFloat("_Beta");
    EachTexel(c.target, [&](int i, int j) {
        const Color l = x.At(i - 1, j), r = x.At(i + 1, j), d = x.At(i, j - 1), t = x.At(i, j + 1), bc = b.At(i, j);
        return Color{(l.r + r.r + d.r + t.r + alpha * bc.r) * beta, (l.g + r.g + d.g + t.g + alpha * bc.g) * beta,
                     (l.b + r.b + d.b + t.b + alpha * bc.b) * beta, (l.a + r.a + d.a + t.a + alpha * bc.a) * beta};
    });
}

void Divergence(const PassContext& c) {
    const Input v(c.material, "_Velocity");
    const float rdx = c.material.GetFloat("_Rdx");
    EachTexel(c.target, [&](int x, int y) {
        // Differences across two texels, horizontal flow in x plus vertical flow in y, scaled by
        // "_Rdx" alone. With _Rdx 0.5, r = 3 on the right and 1 on the left, and equal g above and
        // below, the result is 1. At the border the clamped read makes the difference one-sided.
        return Color{rdx * ((v.At(x + 1, y).r - v.At(x - 1, y).r) + (v.At(x, y + 1).g - v.At(x, y - 1).g)), 0.0f, 0.0f, 0.0f};
    });
}

void Gradient(const PassContext& c) {
    const Input v(c.material, "_Velocity"), p(c.material, "_Pressure");
    const float rdx = c.material.GetFloat("_Rdx");
    EachTexel(c.target, [&](int x, int y) {
        const Color u = v.At(x, y);
        // Subtracts the pressure slope from the velocity, using the same two-texel differences as
        // Divergence. Blue and alpha pass through unchanged.
        return Color{u.r - rdx * (p.At(x + 1, y).r - p.At(x - 1, y).r), u.g - rdx * (p.At(x, y + 1).r - p.At(x, y - 1).r), u.b, u.a};
    });
}

// Copies the field but replaces the outermost texels with their inner neighbour times "_Scale". A
// scale of -1 turns an inner velocity of 2 into -2 at the edge, so the two average to zero at the
// wall; a scale of 1 repeats the inner value, leaving no slope across it.
void BoundsPass(const PassContext& c) {
    const Input f(c.material, "_Field");
    const float scale = c.material.GetFloat("_Scale");
    const int w = c.target.GetWidth(), h = c.target.GetHeight();
    EachTexel(c.target, [&](int x, int y) {
        // Points from an edge texel inwards. Corners step on both axes, so (0, 0) reads (1, 1).
        const int dx = x == 0 ? 1 : (x == w - 1 ? -1 : 0), dy = y == 0 ? 1 : (y == h - 1 ? -1 : 0);
        if (dx == 0 && dy == 0) return f.At(x, y);
        return Scaled(f.At(x + dx, y + dy), scale);
    });
}

// A stroke from a to b in texture coordinates, with the texel box it can touch. The upper bounds
// x1 and y1 are exclusive.
struct Segment {
    glm::vec2 a, b;
    float radius, amount;
    int x0, y0, x1, y1;
};

// Shared setup of both splats. It also reports the box as the changed region, within which some
// texels may stay as they were.
Segment SplatSegment(const PassContext& c) {
    const Material& m = c.material;
    const glm::vec4 s = m.GetVector("_CenterStart"), e = m.GetVector("_CenterEnd");
    // Looking the value up first tells a strength set to 0 from one that was not set, which counts
    // as 1.
    const float strength = m.FindValue("_Strength") != nullptr ? m.GetFloat("_Strength") : 1.0f;
    Segment seg{{s.x, s.y}, {e.x, e.y}, m.GetFloat("_Radius"), strength * m.GetFloat("_Timestep"), 0, 0, 0, 0};
    FluidShaders::SplatBox(seg.a, seg.b, seg.radius, c.target.GetWidth(), seg.x0, seg.y0, seg.x1, seg.y1);
    // SplatBox is given the width alone, so the lower end of the box's rows is limited to the
    // target's height here.
    seg.y1 = std::min(seg.y1, c.target.GetHeight());
    c.changedRegion = TexelRect{seg.x0, seg.y0, seg.x1, seg.y1};
    return seg;
}

void Splat(const PassContext& c) {
    // The splats loop on the calling thread without EachTexel, so they set the denormal mode
    // themselves.
    FlushDenormals flush;
    const Segment seg = SplatSegment(c);
    const Color color = c.material.GetColor("_Color");
    // Both axes are divided by the width, which keeps the brush round on targets that are not
    // square. On a target 100 wide and 200 high, y runs up to 2.
    const float eps = 1.0f / static_cast<float>(c.target.GetWidth());
    // The reciprocal is computed once for all texels and needs a radius other than 0.
    const float r2 = seg.radius * seg.radius, inverseR2 = 1.0f / r2;
    for (int y = seg.y0; y < seg.y1; ++y) {
        for (int x = seg.x0; x < seg.x1; ++x) {
            glm::vec2 off;
            const float d2 = FluidShaders::SegmentOffset2({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, seg.a, seg.b, off);
            // Clamping keeps the blend from overshooting the colour. An amount of 0.5 with falloff
            // 0.5 gives k = 0.25, which moves a channel from 0.2 towards 1 to 0.4.
            const float k = std::clamp(seg.amount * FluidShaders::Falloff2(d2, r2, inverseR2), 0.0f, 1.0f);
            if (k == 0.0f) continue;
            const Color o = c.target.TexelUnchecked(x, y);
            c.target.StoreUnchecked(x, y, {o.r + (color.r - o.r) * k, o.g + (color.g - o.g) * k, o.b + (color.b - o.b) * k, o.a + (color.a - o.a) * k});
        }
    }
}

void SplatVelocity(const PassContext& c) {
    FlushDenormals flush;
    const Segment seg = SplatSegment(c);
    const float eps = 1.0f / static_cast<float>(c.target.GetWidth());
    const float r2 = seg.radius * seg.radius, inverseR2 = 1.0f / r2;
    for (int y = seg.y0; y < seg.y1; ++y) {
        for (int x = seg.x0; x < seg.x1; ++x) {
            glm::vec2 off;
            const float d2 = FluidShaders::SegmentOffset2({(static_cast<float>(x) + 0.5f) * eps, (static_cast<float>(y) + 0.5f) * eps}, seg.a, seg.b, off);
            const float f = FluidShaders::Falloff2(d2, r2, inverseR2);
            // On the stroke itself the offset has no direction, and the division below would be by
            // zero.
            if (f == 0.0f || d2 == 0.0f) continue;
            // Dividing by the distance leaves the direction of the offset, so the push depends on
            // amount and falloff. With amount * f = 10, offset (3, 4) and d2 = 25, k is 2 and the
            // velocity gains (6, 8), of length 10. Unlike the colour splat this adds up without a
            // limit.
            const float k = seg.amount * f / std::sqrt(d2);
            Color o = c.target.TexelUnchecked(x, y);
            o.r += k * off.x, o.g += k * off.y;
            c.target.StoreUnchecked(x, y, o);
        }
    }
}

// Treats alpha as a height and turns its slope into a normal, packed from -1..1 into 0..1. Height
// rising to the right tilts the normal to the left, as left minus right is then negative. A flat
// area gives (0.5, 0.5, 1).
void Normals(const PassContext& c) {
    const Input color(c.material, "_Color");
    EachTexel(c.target, [&](int x, int y) {
        const float dx = (color.At(x - 1, y).a - color.At(x + 1, y).a) * FluidShaders::kNormalSlope;
        const float dy = (color.At(x, y - 1).a - color.At(x, y + 1).a) * FluidShaders::kNormalSlope;
        // The 1 is the normal's z before scaling, and it also keeps the root above zero on flat
        // areas.
        const float inv = 1.0f / std::sqrt(dx * dx + dy * dy + 1.0f);
        return Color{dx * inv * 0.5f + 0.5f, dy * inv * 0.5f + 0.5f, inv * 0.5f + 0.5f, 1.0f};
    });
}

void Fill(const PassContext& c) {
    const Material& m = c.material;
    const Texture* canvas = m.GetTexture("_Canvas");
    const Input in(m, "_Canvas");
    const Color color = m.GetColor("_Color");
    // 0 keeps the canvas and 1 gives the plain colour; the clamp stops values outside from
    // extrapolating.
    const float k = std::clamp(m.GetFloat("_Fill"), 0.0f, 1.0f);
    const float iw = 1.0f / static_cast<float>(c.target.GetWidth()), ih = 1.0f / static_cast<float>(c.target.GetHeight());
    EachTexel(c.target, [&](int x, int y) {
        // The canvas may be of another size: it is sampled where the target texel lies.
        const Color o = canvas != nullptr ? in.Bilinear((static_cast<float>(x) + 0.5f) * iw, (static_cast<float>(y) + 0.5f) * ih)
                                          : Color{0.0f, 0.0f, 0.0f, 0.0f};
        return Color{o.r + (color.r - o.r) * k, o.g + (color.g - o.g) * k, o.b + (color.b - o.b) * k, o.a + (color.a - o.a) * k};
    });
}

// Wraps one kernel in a shader with a single pass and hands it to the library.
void Add(const char* name, const char* pass, std::vector<std::string> properties, ShaderPass::Kernel kernel) {
    auto shader = std::make_unique<Shader>(name);
    ShaderPass p{pass, std::move(properties), std::move(kernel)};
    // Passes read only their bound inputs (splats blend over the target, never a source).
    p.sourceReads = [](const PassContext&) { return TexelRect{}; };
    shader->AddPass(std::move(p));
    Shader::Register(std::move(shader));
}

}  // namespace

// The property names listed here must be spelled as in the kernels, which look them up by string;
// a texture that is not found reads as zero through Input.
void FluidShaders::RegisterAll() {
    Add(kAdvect, "Advect", {"_Epsilon", "_Rdx", "_Velocity", "_Field", "_Dissipation", "_Timestep"}, &Advect);
    Add(kJacobi, "Jacobi", {"_Epsilon", "_Divergence", "_Pressure", "_Alpha", "_Beta"}, &Jacobi);
    Add(kDivergence, "Divergence", {"_Epsilon", "_Rdx", "_Velocity"}, &Divergence);
    Add(kGradient, "Gradient", {"_Epsilon", "_Rdx", "_Velocity", "_Pressure"}, &Gradient);
    Add(kBounds, "Bounds", {"_Epsilon", "_Scale", "_Field"}, &BoundsPass);
    Add(kSplat, "Splat", {"_CenterStart", "_CenterEnd", "_Radius", "_Strength", "_Timestep", "_Color"}, &Splat);
    Add(kSplatVelocity, "SplatVelocity", {"_CenterStart", "_CenterEnd", "_Radius", "_Strength", "_Timestep"}, &SplatVelocity);
    Add(kNormals, "Normals", {"_Color", "_Velocity", "_Pressure"}, &Normals);
    Add(kFill, "Fill", {"_Color", "_Fill", "_Canvas"}, &Fill);
}

}  // namespace Engine
