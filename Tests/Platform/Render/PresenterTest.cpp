// The presenter on a real GL context: SDL's offscreen driver with Mesa's software rasteriser.
#include "Engine/Platform/Presenter.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "Engine/Core/DebugValues.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/DeviceInfo.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Mesh/MeshBuilder.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Platform/Gpu/DebugOverlay.h"
#include "Engine/Platform/Gpu/MeshPass.h"
#include "Engine/Platform/Gpu/RenderFeatures.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Screenshot.h"
#include "Engine/Platform/Window.h"
#include "Engine/Math/Rotation.h"
#include "Engine/Render/BuiltinShaders.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Graphics.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GrayscaleEffect.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectMask.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ShinyEffect.h"
#include "Engine/UI/SoftMask.h"
#include "Engine/UI/UIParticleRenderer.h"

namespace {

using Engine::Color;

// Chosen before SDL starts; a driver set from outside (a desktop run) still wins.
const bool kOffscreenChosen = setenv("SDL_VIDEODRIVER", "offscreen", 0) == 0;

// A 4:3 frame. Several probes divide by these numbers directly, such as 160.0f / 320.0f or 40.0f /
// 240.0f, so a change here means working those fractions out again.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Looks the name up before registering, because tests share one shader registry within the
// process. The queue therefore counts only for the call that registers the name; a later call with
// another queue gets the existing shader unchanged.
const Engine::Shader& TestShader(const char* name, int queue) {
    if (const Engine::Shader* s = Engine::Shader::Find(name)) return *s;
    return Engine::Shader::Register(std::make_unique<Engine::Shader>(name, queue));
}

// Channels are ints rather than bytes, so differences and sums in the checks can go below 0 or
// above 255 without wrapping.
struct Rgba {
    int r, g, b, a;
};

// Gives a test body a hidden window with a GL context, a presenter and an empty runtime. A test
// first builds its scene, then calls RenderFrame, then probes the result with At. A probe before
// the first RenderFrame would index an empty pixel buffer.
class PresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp keeps the test body from running, so no window is opened if the
        // driver variable could not be set.
        ASSERT_TRUE(kOffscreenChosen);
        Engine::Platform::WindowOptions wo;
        wo.width = kWidth;
        wo.height = kHeight;
        wo.hidden = true;
        wo.vsync = false;
        // The window comes first because the presenter needs a current GL context. The size is
        // then read back from the window, as the drawable may differ from the size asked for.
        window = std::make_unique<Engine::Platform::Window>(wo);
        size = window->GetDrawableSize();
        presenter = std::make_unique<Engine::Platform::Presenter>();
        runtime = std::make_unique<Engine::Runtime>();
        // Input works in the same pixel size that is passed to the presenter, so both agree on the
        // frame.
        runtime->GetService<Engine::Input>().SetScreenSize(size);
    }
    void TearDown() override {
        // Scene objects (and their textures) go before the GL context.
        runtime.reset();
        // The presenter goes while the window, and with it the GL context, still exists: the
        // reverse of the order in SetUp.
        presenter.reset();
        window.reset();
    }

    // The fixture owns the material and hands out a raw pointer. It stays valid when the vector
    // grows, because only the unique_ptr moves. TearDown resets the runtime before the fixture's
    // members are destroyed, so materials outlive the renderers that point at them.
    Engine::Material* MakeMaterial(const char* shader, int queue, Color color) {
        materials.push_back(std::make_unique<Engine::Material>(&TestShader(shader, queue)));
        materials.back()->SetColor(color);
        return materials.back().get();
    }

    // Position and size are in world units. Seen by the camera of AddCamera, a 2 x 2 quad at z = 0
    // covers about 0.37 to 0.63 of the width and 0.33 to 0.67 of the height, which is what the
    // probe points rely on.
    Engine::SceneObject* AddQuad(glm::vec3 position, glm::vec2 quadSize, Engine::Material* material) {
        auto* o = Engine::SceneObject::Create("Quad");
        o->GetTransform()->SetLocalPosition(position);
        o->AddComponent<Engine::MeshFilter>()->SetMesh(Engine::MeshBuilder::Quad(quadSize));
        o->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        return o;
    }

    // The camera sits 5 units in front of the plane z = 0 and looks along +Z, so a smaller z is
    // nearer. With 30 degrees from the centre to the top of the view, it sees 5 * tan 30 = 2.89
    // units up and, at 4:3, 3.85 units sideways on that plane.
    void AddCamera(Color background) {
        auto* o = Engine::SceneObject::Create("Camera");
        // The tag is what makes this the main camera; the skybox test fetches it again through
        // Camera::GetMain.
        o->SetTag(Engine::Camera::kMainCameraTag);
        o->GetTransform()->SetLocalPosition({0.0f, 0.0f, -5.0f});
        auto* camera = o->AddComponent<Engine::Camera>();
        camera->backgroundColor = background;
    }

    // An overlay canvas with one image of `px` pixels in the top-left corner.
    Engine::Image* AddCornerImage(glm::vec2 px, Color color) {
        auto* canvasObject = Engine::SceneObject::Create("Canvas");
        Engine::RectTransform::Ensure(canvasObject);
        canvasObject->AddComponent<Engine::Canvas>();
        auto* imageObject = Engine::SceneObject::Create("Image", canvasObject);
        auto* rect = Engine::RectTransform::Ensure(imageObject);
        // Equal minimum and maximum anchors make a point, not a stretch, so the size delta below
        // is the whole size. Y runs upwards in the UI: (0, 1) is the top-left corner, and the same
        // pivot hangs the image down and to the right from there.
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetSizeDelta(px);
        rect->SetAnchoredPosition({0.0f, 0.0f});
        auto* image = imageObject->AddComponent<Engine::Image>();
        image->SetColor(color);
        return image;
    }

    // Steps a frame, draws it and reads it back (top row first).
    void RenderFrame() {
        // The step comes before the drawing, so each call also moves the scene's time on by one
        // frame. Returning void is required by the ASSERT below, which on failure leaves only this
        // function and not the calling test.
        runtime->Step();
        presenter->Render(*runtime, size);
        pixels = Engine::Platform::ReadFramebuffer(size);
        ASSERT_EQ(pixels.size(), static_cast<std::size_t>(size.x * size.y * 4));
    }

    // Pixel at a fraction of the frame from the top-left corner.
    Rgba At(float fx, float fy) const {
        // The clamp keeps a fraction of 1.0 on the last pixel instead of one past it. On a 320
        // pixel row 0.05 gives x = 16 and 1.0 gives 319.
        const int x = std::min(size.x - 1, static_cast<int>(fx * static_cast<float>(size.x)));
        const int y = std::min(size.y - 1, static_cast<int>(fy * static_cast<float>(size.y)));
        // Rows are tightly packed with four bytes a pixel, so the offset is (y * width + x) * 4.
        // The cast to size_t comes before the multiplication.
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    std::unique_ptr<Engine::Platform::Window> window;
    std::unique_ptr<Engine::Platform::Presenter> presenter;
    std::unique_ptr<Engine::Runtime> runtime;
    // Declared without being reset in TearDown, so the materials live until the fixture itself is
    // destroyed.
    std::vector<std::unique_ptr<Engine::Material>> materials;
    std::vector<unsigned char> pixels;
    glm::ivec2 size{0};
};

// Within a tolerance: the rasteriser may round and blend a little differently.
::testing::AssertionResult Near(const Rgba& got, const Rgba& want, int tolerance = 12) {
    // Red, green and blue must each be within the tolerance on their own. Alpha is not compared,
    // so the 255 in the expected values only fills the field.
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", "
                                         << want.g << ", " << want.b << ")";
}

TEST_F(PresenterTest, SceneAndUiLandInTheirRegions) {
    AddCamera({0.0f, 0.0f, 1.0f, 1.0f});
    AddQuad({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, MakeMaterial("Test/Unlit", Engine::Shader::kGeometryQueue, {1.0f, 0.0f, 0.0f, 1.0f}));
    AddCornerImage({64.0f, 48.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    RenderFrame();

    // The centre lies in the quad, and (0.9, 0.9) is past its edge at about 0.63. The image is 64
    // x 48 pixels: 0.05 falls on pixel (16, 12) inside it, while 0.3 falls on x = 96, beyond its
    // right edge.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {255, 0, 0, 255})) << "the quad in the middle";
    EXPECT_TRUE(Near(At(0.9f, 0.9f), {0, 0, 255, 255})) << "the camera's background at the edge";
    EXPECT_TRUE(Near(At(0.05f, 0.05f), {0, 255, 0, 255})) << "the image in the top-left corner";
    EXPECT_TRUE(Near(At(0.3f, 0.05f), {0, 0, 255, 255})) << "the image ends at 64 pixels";
}

TEST_F(PresenterTest, TransparentDrawsOverOpaqueWhateverTheHierarchyOrder) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // The transparent quad is nearer and comes first in the hierarchy: drawn first, the opaque
    // quad behind it would paint over it.
    AddQuad({0.0f, 0.0f, -1.0f}, {1.0f, 1.0f}, MakeMaterial("Test/Transparent", Engine::Shader::kTransparentQueue, {1.0f, 1.0f, 1.0f, 0.5f}));
    // The larger opaque quad reaches about 0.24 to 0.76 of the height. The transparent one, 4
    // units from the camera, reaches only 0.39 to 0.61. So the centre shows both and a height of
    // 0.3 shows red alone.
    AddQuad({0.0f, 0.0f, 0.0f}, {3.0f, 3.0f}, MakeMaterial("Test/Unlit", Engine::Shader::kGeometryQueue, {1.0f, 0.0f, 0.0f, 1.0f}));
    RenderFrame();

    // Half of white plus half of red: red stays at 255, while green and blue become 0.5 * 255 =
    // 128. If the opaque quad were drawn last, this pixel would be plain red.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {255, 128, 128, 255})) << "white at half alpha over red";
    EXPECT_TRUE(Near(At(0.5f, 0.3f), {255, 0, 0, 255})) << "red around it";
}

TEST_F(PresenterTest, CanvasGroupFadesAndRectMaskClips) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    Engine::Image* image = AddCornerImage({160.0f, 120.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    // AddCornerImage returns only the image, so the canvas is reached as its parent. This must
    // happen before the image is moved under the mask.
    Engine::SceneObject* canvas = image->GetSceneObject()->GetTransform()->GetParent()->GetSceneObject();
    // The group sits on the canvas, two levels above the image once the mask is in between, so its
    // alpha has to pass down through the mask.
    canvas->AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    // A mask over the left half of the image.
    auto* maskObject = Engine::SceneObject::Create("Mask", canvas);
    auto* maskRect = Engine::RectTransform::Ensure(maskObject);
    maskRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    maskRect->SetPivot({0.0f, 1.0f});
    maskRect->SetSizeDelta({80.0f, 240.0f});
    maskRect->SetAnchoredPosition({0.0f, 0.0f});
    maskObject->AddComponent<Engine::RectMask>();
    // The mask clips its children, so the image has to move below it. Both are anchored to the
    // top-left corner with no offset, which keeps the image where it was.
    image->GetTransform()->SetParent(maskObject->GetTransform(), false);
    RenderFrame();

    // White at alpha 0.5 over black gives 128. The second probe is at x = 128, which is within the
    // 160 pixels of the image but past the 80 pixels of the mask, so only the clipping can make it
    // black.
    EXPECT_TRUE(Near(At(0.1f, 0.1f), {128, 128, 128, 255})) << "half-faded white inside the mask";
    EXPECT_TRUE(Near(At(0.4f, 0.1f), {0, 0, 0, 255})) << "clipped outside the mask";
}

// A button of two parts (its image, and a child image over its right half) on the left
// half of the frame, with a plain image of the same colour on the right half to compare.
struct EffectButtons {
    // The effects are added to this object and are expected to reach its child too. The plain
    // image lies outside its hierarchy and should stay untouched.
    Engine::SceneObject* button;
    Engine::Image* plain;
};
EffectButtons AddEffectButtons(Color color) {
    auto* canvasObject = Engine::SceneObject::Create("Canvas");
    Engine::RectTransform::Ensure(canvasObject);
    canvasObject->AddComponent<Engine::Canvas>();
    // Stretches an object over a fraction of its parent. With separate anchors the size delta is
    // added to the anchored area, so zero makes the rectangle match that area exactly.
    const auto place = [](Engine::SceneObject* o, glm::vec2 anchorMin, glm::vec2 anchorMax) {
        auto* rect = Engine::RectTransform::Ensure(o);
        rect->SetAnchors(anchorMin, anchorMax);
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    };
    auto* button = Engine::SceneObject::Create("Button", canvasObject);
    place(button, {0.0f, 0.0f}, {0.5f, 1.0f});
    button->AddComponent<Engine::Image>()->SetColor(color);
    auto* child = Engine::SceneObject::Create("Label", button);
    // The anchors count within the button: the right half of a button that covers 0 to 0.5 of the
    // frame is 0.25 to 0.5 of the frame.
    place(child, {0.5f, 0.0f}, {1.0f, 1.0f});
    child->AddComponent<Engine::Image>()->SetColor(color);
    // Parented to the canvas and not to the button, so an effect on the button must not reach it.
    auto* plain = Engine::SceneObject::Create("Plain", canvasObject);
    place(plain, {0.5f, 0.0f}, {1.0f, 1.0f});
    auto* image = plain->AddComponent<Engine::Image>();
    image->SetColor(color);
    return {button, image};
}

TEST_F(PresenterTest, GreyCoversTheButtonAndItsChildren) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    EffectButtons b = AddEffectButtons({0.9f, 0.3f, 0.1f, 1.0f});
    b.button->AddComponent<Engine::GrayscaleEffect>()->SetEffectFactor(1.0f);
    RenderFrame();
    // 0.1 falls on the button's own image and 0.4 on the child over it.
    for (const float x : {0.1f, 0.4f}) {
        const Rgba grey = At(x, 0.5f);
        // Near with its tolerance of 12 would still pass a slightly tinted grey. These two tighter
        // comparisons require the channels to be almost equal.
        EXPECT_LE(std::abs(grey.r - grey.g), 3) << x;
        EXPECT_LE(std::abs(grey.g - grey.b), 3) << x;
        EXPECT_TRUE(Near(grey, {112, 112, 112, 255})) << "the colour's luminance at " << x;
    }
    // The unchanged colour in bytes: 0.9 * 255 = 230, 0.3 * 255 = 77 and 0.1 * 255 = 26.
    EXPECT_TRUE(Near(At(0.75f, 0.5f), {230, 77, 26, 255})) << "the plain image keeps its colour";
}

TEST_F(PresenterTest, AShineBandIsBrighterThanTheButtonBesideIt) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    EffectButtons b = AddEffectButtons({0.2f, 0.3f, 0.6f, 1.0f});
    auto* shine = b.button->AddComponent<Engine::ShinyEffect>();
    shine->rotation = 0.0f;  // the band stands upright and sweeps left to right
    // Half way through the sweep puts the band in the middle of the button, at 0.25 of the frame,
    // where the child begins. A band measured over the child alone would be centred at 0.375
    // instead.
    shine->effectFactor = 0.5f;
    shine->width = 0.2f;
    shine->softness = 0.5f;
    RenderFrame();
    const Rgba band = At(0.25f, 0.5f), beside = At(0.05f, 0.5f);
    // The sums leave out alpha. The margin of 150 over three channels asks for about 50 steps a
    // channel, well above rounding differences.
    EXPECT_GT(band.r + band.g + band.b, beside.r + beside.g + beside.b + 150);
    EXPECT_TRUE(Near(beside, {51, 77, 153, 255}));
    // This point is 0.9 of the way across the button, well past a band of width 0.2 around 0.5, so
    // the child shows its own colour there.
    EXPECT_TRUE(Near(At(0.45f, 0.5f), {51, 77, 153, 255})) << "the child past the band";
}

TEST_F(PresenterTest, ASoftMaskFadesTowardsItsEdges) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // The image fills the whole frame, so what is missing in the checks below was removed by the
    // mask and not by the image's own edge.
    Engine::Image* image = AddCornerImage({320.0f, 240.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    Engine::SceneObject* canvas = image->GetSceneObject()->GetTransform()->GetParent()->GetSceneObject();
    auto* maskObject = Engine::SceneObject::Create("Mask", canvas);
    auto* maskRect = Engine::RectTransform::Ensure(maskObject);
    maskRect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    maskRect->SetPivot({0.0f, 1.0f});
    maskRect->SetSizeDelta({160.0f, 240.0f});
    maskRect->SetAnchoredPosition({0.0f, 0.0f});
    // The fade runs inwards from the mask's edge: with the right edge at 160 and a width of 40,
    // the mask is full at 120 and gone at 160.
    maskObject->AddComponent<Engine::SoftMask>()->fadeWidth = 40.0f;
    image->GetTransform()->SetParent(maskObject->GetTransform(), false);
    RenderFrame();
    EXPECT_TRUE(Near(At(0.25f, 0.5f), {255, 255, 255, 255})) << "full inside";
    // The probe is at x = 160 - 20 = 140, half way through the fade, hence 128. The wider
    // tolerance of 20 allows for the slope, where one pixel to the side already changes the value
    // by about 6.
    EXPECT_TRUE(Near(At(160.0f / 320.0f - 20.0f / 320.0f, 0.5f), {128, 128, 128, 255}, 20)) << "half way through the fade";
    EXPECT_TRUE(Near(At(0.75f, 0.5f), {0, 0, 0, 255})) << "nothing outside";
}

TEST_F(PresenterTest, UIParticlesDrawInCanvasUnits) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    Engine::Image* under = AddCornerImage({320.0f, 240.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    Engine::SceneObject* canvas = under->GetSceneObject()->GetTransform()->GetParent()->GetSceneObject();
    // Created after the image under the same canvas, so it comes later in the drawing order and
    // lands on top.
    auto* o = Engine::SceneObject::Create("Sparks", canvas);
    Engine::RectTransform::Ensure(o);
    auto* system = o->AddComponent<Engine::ParticleSystem>();
    // No speed keeps the particle at the centre, and a lifetime of 10 outlasts the single step
    // before drawing.
    system->main.startSpeed = {0.0f};
    system->main.startSize = {60.0f};  // canvas units: 60 pixels here
    system->main.startLifetime = {10.0f};
    // The start colour has a lower and an upper end. Setting both to the same yellow leaves no
    // spread, so the expected pixel is exact.
    system->main.startColor = system->main.startColorMax = {1.0f, 1.0f, 0.0f, 1.0f};
    // With no emission over time, the Emit call below is the only source of particles, and the
    // image shows exactly one.
    system->emission.rateOverTime = 0.0f;
    system->shape.enabled = false;
    o->AddComponent<Engine::UIParticleRenderer>();
    system->Emit(1);
    RenderFrame();
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {255, 255, 0, 255})) << "the particle over the image, in drawing order";
    // 40 pixels below the centre is outside the half size of 30, so the blue image shows. If the
    // size were read as world units, the particle would not end there.
    EXPECT_TRUE(Near(At(0.5f, 0.5f + 40.0f / 240.0f), {0, 0, 255, 255})) << "30 pixels is its half size";
}

TEST_F(PresenterTest, TextureUploadsOncePerVersion) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto texture = std::make_unique<Engine::Texture2D>(2, 2);
    texture->Fill({1.0f, 1.0f, 0.0f, 1.0f});
    // White leaves the texels unchanged, so the probes read the texture's own colour.
    Engine::Image* image = AddCornerImage({64.0f, 48.0f}, Color::White());
    image->sprite.texture = texture.get();
    const auto& cache = presenter->GetTextures();
    // Only differences from this count are checked, so uploads made before this point do not
    // matter.
    const std::uint64_t before = cache.UploadCount();

    RenderFrame();
    EXPECT_TRUE(Near(At(0.05f, 0.05f), {255, 255, 0, 255}));
    RenderFrame();
    // Three frames have now drawn the same texels, so two further lookups had to reuse the first
    // upload.
    RenderFrame();
    EXPECT_EQ(cache.UploadCount() - before, 1u) << "unchanged texture, three frames";

    // Filling again changes the contents and not the object. The cache has to notice the new
    // version, as the pointer it is asked for stays the same.
    texture->Fill({0.0f, 1.0f, 1.0f, 1.0f});
    RenderFrame();
    RenderFrame();
    EXPECT_EQ(cache.UploadCount() - before, 2u) << "one new version";
    EXPECT_TRUE(Near(At(0.05f, 0.05f), {0, 255, 255, 255})) << "the new texels are shown";

    // The image holds a plain pointer, so it lets go before the texture is destroyed. The cache
    // entry is gone after the next frame, which is why one more is rendered before the size is
    // checked.
    image->sprite.texture = nullptr;
    texture.reset();
    RenderFrame();
    EXPECT_EQ(cache.Size(), 0u) << "the copy of a deleted texture is freed";
}

// The GL copy of a texture as floats, four per texel (a single channel comes back in red).
std::vector<float> ReadGlTexture(unsigned id, const Engine::Texture& t) {
    // GL returns four floats a texel whatever the stored format, so the buffer is width * height *
    // 4. For 64 x 48 that is 12288 floats.
    std::vector<float> out(static_cast<std::size_t>(t.GetWidth()) * static_cast<std::size_t>(t.GetHeight()) * 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_FLOAT, out.data());
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. glGetError also
    // reports an error left over from an earlier GL call, so a failure here may have its cause
    // before this function.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    return out;
}

// Uses the fixture for its GL context and texture cache and does not render a frame. The parameter
// is the texture's format.
class PartialUpload : public PresenterTest, public ::testing::WithParamInterface<Engine::TextureFormat> {};

TEST_P(PartialUpload, SendsTheChangedBoxAndShowsWhatAFullUploadShows) {
    const int w = 64, h = 48;
    Engine::RenderTexture texture(w, h, GetParam());
    // Periods of 5, 7 and 3 make neighbouring texels differ, so a patch written at the wrong
    // offset or with the wrong row length shows up in the comparison.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) texture.SetPixel(x, y, Color(float(x % 5) / 5.0f, float(y % 7) / 7.0f, 0.5f, float((x + y) % 3) / 3.0f));
    Engine::Platform::TextureCache& cache = presenter->GetTextures();
    // The first request uploads the whole texture. The count is read after it, so that only the
    // later patch is measured.
    const unsigned id = cache.Get(&texture);
    const std::uint64_t sentBefore = cache.UploadedTexels();

    // Paints a stroke between two points in texture coordinates. At opacity 0.8 the result depends
    // on the texels already there, so the patch carries a blend and not a flat colour.
    Engine::Material stamp(Engine::Shader::Find(Engine::BuiltinShaders::kStamp));
    stamp.SetVector("_From", {0.3f, 0.4f, 0.0f, 0.0f});
    stamp.SetVector("_To", {0.45f, 0.5f, 0.0f, 0.0f});
    stamp.SetFloat("_Radius", 0.1f);
    stamp.SetFloat("_Opacity", 0.8f);
    stamp.SetColor("_PaintColor", Color(0.9f, 0.2f, 0.6f, 1.0f));
    // Blit returns the box of texels it touched, which is the first half of the expected region.
    const Engine::TexelRect box = Engine::Graphics::Blit(nullptr, texture, stamp);
    texture.SetPixel(60, 2, Color::Green());  // far off: the box grows to hold it
    // The rectangle's upper ends are exclusive: {60, 2, 61, 3} is the single texel at (60, 2).
    const Engine::TexelRect changed = box.United({60, 2, 61, 3});
    // The loop above had written all texels, so this also requires the first upload to have
    // cleared the recorded region.
    ASSERT_EQ(texture.GetChangedRegion(), changed);

    // The same id means the GL texture was patched in place. The next check then counts the texels
    // sent, which must be the area of the box, including the unchanged texels between the stroke
    // and the far one.
    EXPECT_EQ(cache.Get(&texture), id);
    EXPECT_EQ(cache.UploadedTexels() - sentBefore, static_cast<std::uint64_t>(changed.Area())) << "only the changed box went up";
    EXPECT_LT(changed.Area(), static_cast<long long>(w) * h);
    const std::vector<float> patched = ReadGlTexture(id, texture);

    // A second cache knows nothing of this texture and so uploads all 64 * 48 = 3072 texels. Its
    // copy is the reference for the patched one.
    Engine::Platform::TextureCache fresh;
    const std::vector<float> whole = ReadGlTexture(fresh.Get(&texture), texture);
    EXPECT_EQ(fresh.UploadedTexels(), static_cast<std::uint64_t>(w) * h);
    ASSERT_EQ(patched.size(), whole.size());
    // Exact equality is right here, since both copies come from the same stored texels. Index i /
    // 4 is the texel, and its remainder and quotient by w give column and row.
    for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(patched[i], whole[i]) << "texel " << i / 4 % w << "," << i / 4 / w;
    if (GetParam() == Engine::TextureFormat::RGBA8) {
        // GL returns an 8-bit channel as byte / 255, so multiplying by 255 and rounding gives the
        // byte back: 204 reads as 0.8 and becomes 204 again. The float formats skip this check.
        for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(std::lround(patched[i] * 255.0f), texture.Bytes()[i]) << "byte " << i;
    }
}

// The format's name becomes part of the test name, so ToString has to give distinct names of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Table, PartialUpload,
                         ::testing::Values(Engine::TextureFormat::RGBA8, Engine::TextureFormat::RGBAFloat, Engine::TextureFormat::RFloat),
                         [](const auto& info) { return std::string(Engine::ToString(info.param)); });

struct SliceCase {
    Engine::ImageType type;
    glm::vec4 border;
    Rgba nearTheEdge;  // 24 px in from the left, where a stretched border is still red
};
// GoogleTest finds this by argument lookup and prints it on failure instead of raw bytes. One side
// of the border is enough, as the table uses the same value on all four.
void PrintTo(const SliceCase& c, std::ostream* os) { *os << static_cast<int>(c.type) << " border " << c.border.x; }

class PresenterSlicing : public PresenterTest, public ::testing::WithParamInterface<SliceCase> {};

TEST_P(PresenterSlicing, ASlicedImageKeepsItsBorderAtPixelSize) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // 12 x 12: a red frame 4 texels wide round a green middle.
    auto texture = std::make_unique<Engine::Texture2D>(12, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool frame = x < 4 || x >= 8 || y < 4 || y >= 8;
            texture->SetPixel(x, y, frame ? Color::Red() : Color::Green());
        }
    }
    // 160 x 120 pixels for 12 x 12 texels. Stretched evenly, the 4 texel frame becomes 4 / 12 *
    // 160 = 53 pixels wide; sliced, it stays 4 pixels.
    Engine::Image* image = AddCornerImage({160.0f, 120.0f}, Color::White());
    image->sprite.texture = texture.get();
    image->sprite.border = GetParam().border;
    image->type = GetParam().type;
    RenderFrame();
    // Half the image's height, which is inside the green rows in both modes, so the red seen along
    // this line comes from the left side of the frame only.
    const float midY = 60.0f / static_cast<float>(size.y);
    EXPECT_TRUE(Near(At(1.0f / static_cast<float>(size.x), midY), {255, 0, 0, 255})) << "the outer edge";
    // 24 pixels lies between 4 and 53, so it is already green in a sliced image and still red in a
    // stretched one. The probes at 1 and 80 pixels look the same in both modes.
    EXPECT_TRUE(Near(At(24.0f / static_cast<float>(size.x), midY), GetParam().nearTheEdge));
    EXPECT_TRUE(Near(At(80.0f / static_cast<float>(size.x), midY), {0, 255, 0, 255})) << "the middle";
    // The texture is local and dies at the end of the body, before TearDown destroys the image
    // that points to it.
    image->sprite.texture = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Table, PresenterSlicing,
                         ::testing::Values(SliceCase{Engine::ImageType::Sliced, {4, 4, 4, 4}, {0, 255, 0, 255}},
                                           SliceCase{Engine::ImageType::Simple, {4, 4, 4, 4}, {255, 0, 0, 255}},
                                           // Without a border a sliced image stretches like a simple one.
                                           SliceCase{Engine::ImageType::Sliced, {0, 0, 0, 0}, {255, 0, 0, 255}}));

TEST_F(PresenterTest, MaterialTilingAndOffsetPickTheTexels) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // Left column red, right column green, point-sampled.
    auto texture = std::make_unique<Engine::Texture2D>(2, 1);
    // Point sampling returns one texel without mixing, so a coordinate next to the boundary cannot
    // blend red into the green.
    texture->SetFilterMode(Engine::FilterMode::Point);
    texture->SetPixel(0, 0, {1.0f, 0.0f, 0.0f, 1.0f});
    texture->SetPixel(1, 0, {0.0f, 1.0f, 0.0f, 1.0f});
    Engine::Material* material = MakeMaterial("Test/Unlit", Engine::Shader::kGeometryQueue, Color::White());
    material->SetMainTexture(texture.get());
    // Half the texture, shifted to its right column: the whole quad shows green.
    material->SetTextureScale("_MainTex", {0.5f, 1.0f});
    // The coordinate becomes u * 0.5 + 0.5, which maps 0 to 1 onto 0.5 to 1, the right column.
    material->SetTextureOffset("_MainTex", {0.5f, 0.0f});
    AddQuad({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, material);
    RenderFrame();
    // This is the telling probe: it sits at about u = 0.31, which is red without the scale and
    // offset, and they move it to about 0.65. The probe at 0.55 would be green either way.
    EXPECT_TRUE(Near(At(0.45f, 0.5f), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(0.55f, 0.5f), {0, 255, 0, 255}));
    // Drops the material that points to the local texture before that texture goes out of scope.
    // The quad's renderer was given the same material, so nothing may be rendered after this.
    materials.clear();
}

TEST_F(PresenterTest, ParticlesShowAsCameraFacingQuads) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto* o = Engine::SceneObject::Create("Sparks");
    // Edge-on to the camera: only a quad turned towards it can be seen.
    o->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, 90.0f, 0.0f));
    auto* system = o->AddComponent<Engine::ParticleSystem>();
    system->main.startSpeed = {0.0f};
    // In world units this time: half of 1.5 is 0.75, which covers about 0.37 to 0.63 of the
    // frame's height. The probe at 0.2 is well clear of it.
    system->main.startSize = {1.5f};
    system->main.startLifetime = {10.0f};
    system->main.startColor = system->main.startColorMax = {1.0f, 1.0f, 0.0f, 1.0f};
    system->emission.rateOverTime = 0.0f;
    system->shape.enabled = false;
    o->AddComponent<Engine::ParticleSystemRenderer>();
    system->Emit(1);
    RenderFrame();
    // An ASSERT, because the colour checks mean nothing if the particle did not survive the step.
    ASSERT_EQ(system->GetParticles().size(), 1u);
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {255, 255, 0, 255})) << "the particle in the middle";
    EXPECT_TRUE(Near(At(0.5f, 0.2f), {0, 0, 0, 255})) << "and nothing far from it";
}

TEST_F(PresenterTest, LinesFaceTheCameraWithTheirColours) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto* line = Engine::SceneObject::Create("Line")->AddComponent<Engine::LineRenderer>();
    // From -2 to 2 the line covers about 0.24 to 0.76 of the width, so the probes at 0.3 and 0.7
    // lie near its two ends.
    line->SetPositions({{-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    // A width of 0.4 covers about 0.465 to 0.535 of the height, so the probe at 0.3 sees only the
    // background.
    line->startWidth = line->endWidth = 0.4f;
    line->startColor = {1.0f, 0.0f, 0.0f, 1.0f};
    line->endColor = {0.0f, 0.0f, 1.0f, 1.0f};
    RenderFrame();
    EXPECT_TRUE(Near(At(0.5f, 0.5f), {128, 0, 128, 255})) << "half way from red to blue";
    EXPECT_GT(At(0.3f, 0.5f).r, At(0.7f, 0.5f).r) << "red towards the start";
    EXPECT_TRUE(Near(At(0.5f, 0.3f), {0, 0, 0, 255})) << "only as wide as the line";
}

TEST_F(PresenterTest, TextMeshDrawsItsGlyphsInTheScene) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    auto* o = Engine::SceneObject::Create("Label");
    auto* label = o->AddComponent<Engine::TextMesh>();
    label->text = "HH";
    label->characterSize = 2.0f;
    label->color = {0.0f, 1.0f, 0.0f, 1.0f};
    RenderFrame();
    int green = 0, elsewhere = 0;
    // Samples the frame on a grid of about 100 x 100 points. The middle region holds some 1600 of
    // them, of which more than 100 must be green.
    for (float fx = 0.0f; fx < 1.0f; fx += 0.01f) {
        for (float fy = 0.0f; fy < 1.0f; fy += 0.01f) {
            const Rgba p = At(fx, fy);
            const bool inMiddle = fx > 0.3f && fx < 0.7f && fy > 0.3f && fy < 0.7f;
            // The conditional picks which of the two counters is increased, so a green point
            // counts once, either in the middle or elsewhere.
            if (p.g > 128) (inMiddle ? green : elsewhere) += 1;
        }
    }
    EXPECT_GT(green, 100) << "the letters around the centre";
    EXPECT_EQ(elsewhere, 0) << "and nothing far from it";
}

TEST_F(PresenterTest, F1TogglesTheOverlayWithTheGameValues) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // These values are static and not part of the runtime, so they survive it. The Clear at the
    // end keeps them out of later tests.
    Engine::DebugValues::Set("Level", "3");
    Engine::DebugValues::Set("Phase", "PoolFillingPhase");
    auto& overlay = presenter->GetOverlay();
    ASSERT_FALSE(overlay.IsVisible());

    // The text can be read without showing the overlay. The frame time is passed in, which makes
    // the first line fixed: 0.016 s is 16.00 ms, and 1 / 0.016 = 62.5 is shown as 62.
    const std::vector<std::string> lines = overlay.Lines(*runtime, 0.016);
    EXPECT_EQ(lines.at(0), "Frame: 16.00 ms (62 fps)");
    // The camera is the only object in the scene. The five built-in lines come first and the
    // game's own values follow.
    EXPECT_EQ(lines.at(1), "Objects: 1");
    EXPECT_EQ(lines.at(2), "Routines: 0");
    EXPECT_EQ(lines.at(3), "Tweens: 0");
    EXPECT_EQ(lines.at(4), "Quality: 2, target 60 fps");
    EXPECT_EQ(lines.at(5), "Level: 3");
    EXPECT_EQ(lines.at(6), "Phase: PoolFillingPhase");
    runtime->GetService<Engine::DeviceInfo>().SetQualityLevel(0);
    runtime->GetService<Engine::DeviceInfo>().SetTargetFrameRate(30);
    // A fresh call picks up the new settings, so the lines are built from the current services and
    // not kept from before.
    EXPECT_EQ(overlay.Lines(*runtime, 0.016).at(4), "Quality: 0, target 30 fps");

    RenderFrame();
    // Copied now, because the next RenderFrame replaces the pixel buffer. It is checked further
    // down.
    const Rgba hidden = At(0.1f, 0.06f);
    // Zero initialised, so the fields that are not set here have a defined value. The same event
    // is sent again later to switch the overlay off.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F1;
    presenter->HandleEvent(key);
    EXPECT_TRUE(overlay.IsVisible());
    RenderFrame();
    // The panel's text shows as light pixels in its first line over the black background.
    int light = 0;
    // Covers the top-left area in fine steps, since glyph strokes are only a pixel or two wide and
    // a coarse grid could miss them.
    for (float fx = 0.02f; fx < 0.5f; fx += 0.005f)
        for (float fy = 0.02f; fy < 0.12f; fy += 0.01f) light += At(fx, fy).r > 128 ? 1 : 0;
    EXPECT_GT(light, 5) << "no text in the overlay";
    EXPECT_EQ(hidden.r, 0);

    presenter->HandleEvent(key);
    EXPECT_FALSE(overlay.IsVisible());
    Engine::DebugValues::Clear();
}

// A grey quad facing the camera under one directional light, shaded by each kind of material.
struct Shading {
    const char* shader;
    float lightYaw;  // degrees; 0 shines straight at the quad's front, 180 from behind
    bool light;
    // Only red, green and blue are compared, within 4 steps.
    Rgba expected;   // colour of the quad's centre
};

void PrintTo(const Shading& s, std::ostream* os) { *os << s.shader << " light yaw " << s.lightYaw << (s.light ? "" : " no light"); }

class PresenterShading : public PresenterTest, public ::testing::WithParamInterface<Shading> {};

TEST_P(PresenterShading, LightsAsTheMaterialSays) {
    const Shading& s = GetParam();
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // Grey 0.5 is 0.25 in linear space at gamma 2, which is the albedo behind the numbers in the
    // table.
    AddQuad({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, MakeMaterial(s.shader, Engine::Shader::kGeometryQueue, {0.5f, 0.5f, 0.5f, 1.0f}));
    if (s.light) {
        auto* o = Engine::SceneObject::Create("Sun");
        // The yaw is also the angle between the light and the quad's facing direction, as the quad
        // looks straight at the camera. So the light's share is cos(yaw), and nothing from 90
        // degrees on.
        o->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, s.lightYaw, 0.0f));
        o->AddComponent<Engine::Light>();
    }
    RenderFrame();
    // Red at yaw 0: about 0.042 ambient plus 0.25 * 1 light is 0.292, whose root is 0.54, or 138.
    // At 72.5 degrees it is 0.042 + 0.25 * 0.3 = 0.117, giving 87. The narrow tolerance is needed
    // because some rows, such as lit at 72.5 and toon at 80, differ by only 12 or 13.
    EXPECT_TRUE(Near(At(0.5f, 0.5f), s.expected, 4));
}

// Lit in linear space (gamma 2): the albedo (0.5 in sRGB) times the sky/ground ambient (half of each for
// a face looking sideways, bluish from the sky) plus the light by the angle (cos 72.5 = 0.3),
// back to sRGB. Toon snaps to a full and a 0.45 band; unlit ignores the light; without a light
// a lit material shows its colour flat.
INSTANTIATE_TEST_SUITE_P(Table, PresenterShading,
                         ::testing::Values(Shading{"Test/Lit", 0.0f, true, {138, 141, 144, 255}},
                                           Shading{"Test/Lit", 180.0f, true, {52, 59, 67, 255}},
                                           Shading{"Test/Lit", 72.5f, true, {87, 92, 97, 255}},
                                           Shading{"Test/Toon", 60.0f, true, {138, 141, 144, 255}},
                                           Shading{"Test/Toon", 80.0f, true, {100, 104, 109, 255}},
                                           Shading{"Test/Unlit", 180.0f, true, {128, 128, 128, 255}},
                                           Shading{"Test/Lit", 0.0f, false, {128, 128, 128, 255}}));

// Alpha is left out, so the range is 0 to 765 and a margin against it covers three channels
// together.
int Brightness(const Rgba& p) { return p.r + p.g + p.b; }

// A small quad between a slanted sun and a wall: its shadow darkens the wall only when every
// switch on the way lets it.
struct ShadowCase {
    const char* name;
    // Four switches and the expected outcome. Apart from the first, each row of the table turns
    // off exactly one switch, so a failing row points at the switch that is not respected.
    bool feature, lightShadows, rendererCasts, materialCasts, shadowed;
};
void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class PresenterShadows : public PresenterTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(PresenterShadows, FallWhereTheSunIsBlocked) {
    const ShadowCase& c = GetParam();
    Engine::Platform::RenderFeatures features;
    features.shadows = c.feature;
    // Set before the first frame, so that frame already draws with these features.
    presenter->SetFeatures(features);
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    // The wall is larger than the 7.7 x 5.8 units the camera sees at z = 0, so it fills the frame
    // and both probes fall on it.
    AddQuad({0.0f, 0.0f, 0.0f}, {8.0f, 6.0f}, MakeMaterial("Test/Lit", Engine::Shader::kGeometryQueue, {0.8f, 0.8f, 0.8f, 1.0f}));
    Engine::Material* blocker = MakeMaterial("Test/Lit", Engine::Shader::kGeometryQueue, {0.8f, 0.2f, 0.2f, 1.0f});
    if (!c.materialCasts) blocker->SetFloat("_CastShadows", 0.0f);
    // At 3.5 units from the camera the occluder covers about 0.26 to 0.37 of the width. It
    // therefore does not hide the probe at 0.483, which looks at the wall itself.
    Engine::SceneObject* occluder = AddQuad({-1.0f, 0.0f, -1.5f}, {0.6f, 0.6f}, blocker);
    occluder->GetComponent<Engine::MeshRenderer>()->castShadows = c.rendererCasts;
    auto* sun = Engine::SceneObject::Create("Sun");
    sun->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, 30.0f, 0.0f));
    sun->AddComponent<Engine::Light>()->shadows = c.lightShadows;
    RenderFrame();
    // The shadow lands 1.5 * tan 30 = 0.87 units along +X of the occluder, on the wall at x = -0.13.
    const Rgba inShadow = At(0.483f, 0.5f), open = At(0.75f, 0.5f);
    // Depends on the feature and the light only. When the renderer or the material opts out, the
    // shadow pass still runs, just without the occluder in it.
    EXPECT_EQ(presenter->GetMeshPass().DrewShadows(), c.feature && c.lightShadows);
    // Without a shadow the wall is flat and evenly lit by the sun, so the two points must match
    // closely. With one, the sum must drop by more than 60.
    if (c.shadowed)
        EXPECT_LT(Brightness(inShadow) + 60, Brightness(open));
    else
        EXPECT_TRUE(Near(inShadow, open, 4));
}

INSTANTIATE_TEST_SUITE_P(Table, PresenterShadows,
                         ::testing::Values(ShadowCase{"all on", true, true, true, true, true},
                                           ShadowCase{"feature off", false, true, true, true, false},
                                           ShadowCase{"light without shadows", true, false, true, true, false},
                                           ShadowCase{"renderer opts out", true, true, false, true, false},
                                           ShadowCase{"material opts out", true, true, true, false, false}),
                         [](const auto& info) {
                             // Test names allow only letters, digits and underscores, so "light
                             // without shadows" becomes light_without_shadows. The cast is needed
                             // because isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// Pixels on ten rows through the middle that are neither the background nor the quad: the
// blend of samples along a slanted edge.
int BlendedAlongTheMiddleRows(const std::vector<unsigned char>& pixels, glm::ivec2 size) {
    int blended = 0;
    // Ten rows: for a height of 240 these are 115 to 124.
    for (int y = size.y / 2 - 5; y < size.y / 2 + 5; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) + static_cast<std::size_t>(x)) * 4];
            // The limits leave a margin of 24 steps at both black and white, so rounding there
            // does not count as a blend.
            blended += p[0] > 24 && p[0] < 231 ? 1 : 0;
        }
    }
    return blended;
}

TEST_F(PresenterTest, MultisamplingSoftensSlantedEdgesAndCanBeSwitchedOff) {
    AddCamera({0.0f, 0.0f, 0.0f, 1.0f});
    Engine::SceneObject* quad = AddQuad({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f}, MakeMaterial("Test/Unlit", Engine::Shader::kGeometryQueue, Color::White()));
    // Turned by 20 degrees about the viewing axis. Upright edges could fall exactly between pixels
    // and leave nothing to blend.
    quad->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(0.0f, 0.0f, 20.0f));
    RenderFrame();
    // Asked after a frame has been drawn. A driver without multisampling cannot run the checks
    // below, so the test is skipped and not failed.
    if (presenter->GetSamples(*runtime) == 0) GTEST_SKIP() << "the driver offers no multisampling";
    // Two edges across ten rows give about 20 crossings, so 10 leaves room for those that happen
    // to land near a pixel's edge.
    EXPECT_GE(BlendedAlongTheMiddleRows(pixels, size), 10) << "both slanted edges cross each row with blended pixels";

    // A weak phone's quality level draws with one sample, the feature still on.
    Engine::DeviceInfo& device = runtime->GetService<Engine::DeviceInfo>();
    device.SetQualityLevel(0);
    RenderFrame();
    EXPECT_EQ(presenter->GetSamples(*runtime), 0);
    EXPECT_EQ(BlendedAlongTheMiddleRows(pixels, size), 0) << "quality level 0: every pixel is quad or background";
    // Back to a level that multisamples. This also shows that the single sample was not permanent,
    // and it leaves the feature switch below as the only reason for the last result.
    device.SetQualityLevel(1);
    RenderFrame();
    EXPECT_GE(BlendedAlongTheMiddleRows(pixels, size), 10) << "level 1 multisamples again";

    Engine::Platform::RenderFeatures features;
    features.multisampling = false;
    presenter->SetFeatures(features);
    RenderFrame();
    EXPECT_EQ(presenter->GetSamples(*runtime), 0);
    EXPECT_EQ(BlendedAlongTheMiddleRows(pixels, size), 0) << "one sample per pixel: every pixel is quad or background";
}

TEST_F(PresenterTest, SkyboxCamerasShowAGradientFromHorizonToZenith) {
    AddCamera({0.2f, 0.4f, 0.9f, 1.0f});
    // The background colour set above then serves as the colour of the zenith instead of a flat
    // fill.
    Engine::Camera::GetMain()->clearFlags = Engine::Camera::ClearFlags::Skybox;
    RenderFrame();
    const Rgba top = At(0.5f, 0.01f), bottom = At(0.5f, 0.99f);
    // Looking level, the top of the view is 30 degrees up: nearly the zenith, the background.
    EXPECT_TRUE(Near(top, {51, 102, 230, 255}, 16));
    EXPECT_GT(bottom.r, top.r + 40) << "paler towards the horizon";
    int distinct = 0;
    Rgba previous = top;
    for (float fy = 0.02f; fy < 1.0f; fy += 0.01f) {
        const Rgba p = At(0.5f, fy);
        // Counts the changes from one sample to the next down the centre column. A sky of a few
        // flat bands would change only a few times in these 98 or so samples.
        distinct += p.r != previous.r || p.g != previous.g || p.b != previous.b ? 1 : 0;
        previous = p;
    }
    EXPECT_GT(distinct, 30) << "a smooth gradient, not a few bands";

    Engine::Platform::RenderFeatures features;
    features.sky = false;
    presenter->SetFeatures(features);
    RenderFrame();
    // With a flat background nothing may differ from the set colour, so the tolerance falls to 2
    // at both the top and the bottom.
    EXPECT_TRUE(Near(At(0.5f, 0.01f), {51, 102, 230, 255}, 2));
    EXPECT_TRUE(Near(At(0.5f, 0.99f), {51, 102, 230, 255}, 2)) << "without the sky feature the background is flat";
}

// Water over a white floor, seen from above: tinted by its depth, rippled by its normal map
// as time passes, and a plain lit surface when the water feature is off.
class PresenterWater : public PresenterTest {
protected:
    Engine::Material* water = nullptr;
    // A member and not a local, so the texture is still there when TearDown destroys the scene
    // that draws with it.
    std::shared_ptr<Engine::Texture2D> normals;

    // Called by the test itself, as SetUp only creates the empty runtime. The normal map is made
    // here but not yet assigned, so the first frame shows still water.
    void Build() {
        auto* o = Engine::SceneObject::Create("Camera");
        o->SetTag(Engine::Camera::kMainCameraTag);
        // From 4 units up, tilted down by 50 degrees, the centre of the view meets the water at
        // about z = 0.5 and the floor at about z = 2. Both are well within the 12 x 12 quads.
        o->GetTransform()->SetLocalPosition({0.0f, 4.0f, -3.0f});
        o->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(50.0f, 0.0f, 0.0f));
        o->AddComponent<Engine::Camera>()->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        auto* sun = Engine::SceneObject::Create("Sun");
        // From the side, so its highlight stays out of the camera's view.
        sun->GetTransform()->SetLocalRotation(Engine::Rotation::Euler(50.0f, 90.0f, 0.0f));
        sun->AddComponent<Engine::Light>();
        // A quarter turn about X lays the upright quads down, facing up towards the camera.
        const auto flat = Engine::Rotation::Euler(90.0f, 0.0f, 0.0f);
        AddQuad({0.0f, -2.0f, 0.0f}, {12.0f, 12.0f}, MakeMaterial("Test/Unlit", Engine::Shader::kGeometryQueue, Color::White()))
            ->GetTransform()->SetLocalRotation(flat);
        water = MakeMaterial("Water", Engine::Shader::kTransparentQueue, {1.0f, 1.0f, 1.0f, 0.9f});
        // Must match the y of the floor quad above. With the surface at -0.2 the water is 1.8
        // units deep.
        water->SetFloat("_FloorHeight", -2.0f);
        AddQuad({0.0f, -0.2f, 0.0f}, {12.0f, 12.0f}, water)->GetTransform()->SetLocalRotation(flat);
        // Ripples: a normal map of slopes in a checker of tilts.
        normals = std::make_shared<Engine::Texture2D>(8, 8);
        // Neighbouring texels differ only in red, 0.8 against 0.2. With the usual 2c - 1 decoding
        // that is a tilt of +0.6 or -0.6 along one axis.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) normals->SetPixel(x, y, (x + y) % 2 ? Color(0.8f, 0.5f, 0.8f, 1.0f) : Color(0.2f, 0.5f, 0.8f, 1.0f));
    }
};

TEST_F(PresenterWater, TintsBlueOverTheFloorAndRipplesWithTime) {
    Build();
    RenderFrame();
    const Rgba still = At(0.5f, 0.6f);
    // The material's colour and the floor are both white, so the blue can only come from the
    // water's tint.
    EXPECT_GT(still.b, still.r + 60) << "deep water is blue over a white floor";
    // The floor and the water; the camera and the sun have nothing to draw.
    EXPECT_EQ(presenter->GetMeshPass().DrawnRenderers(), 2u);

    water->SetTexture("_NormalMap", normals.get());
    RenderFrame();
    // A copy, because the next RenderFrame replaces the buffer.
    std::vector<unsigned char> before = pixels;
    // Together with the step in RenderFrame this puts 31 steps between the two frames. Nothing in
    // the scene is moved by the test, so a difference has to come from the passing time.
    for (int i = 0; i < 30; ++i) runtime->Step();
    RenderFrame();
    EXPECT_NE(before, pixels) << "the ripples move";

    Engine::Platform::RenderFeatures features;
    features.water = false;
    presenter->SetFeatures(features);
    RenderFrame();
    const Rgba plain = At(0.5f, 0.6f);
    // Some blue is allowed because the ambient light from the sky is slightly blue, but less than
    // the gap of 60 that the tint had to reach.
    EXPECT_LT(plain.b, plain.r + 30) << "without the water feature the material is a plain lit surface";
}

TEST(Screenshot, WritesAPngOfTheFrame) {
    ASSERT_TRUE(kOffscreenChosen);
    Engine::Platform::WindowOptions wo;
    wo.width = 64;
    wo.height = 32;
    wo.hidden = true;
    Engine::Platform::Window window(wo);
    Engine::Runtime runtime;
    {
        // The inner block ends the presenter's life while the window and its GL context still
        // exist.
        Engine::Platform::Presenter presenter;
        // The runtime has no scene and no camera, so the clear colour fills the whole frame: 1.0,
        // 0.5 and 0.0 become 255, 128 and 0.
        presenter.SetClearColor({1.0f, 0.5f, 0.0f, 1.0f});
        presenter.Render(runtime, window.GetDrawableSize());
        // The process id keeps test processes that run at the same time from writing to the same
        // file.
        const std::string file = ::testing::TempDir() + "lidoro-shot-" + std::to_string(getpid()) + ".png";
        std::string error;
        ASSERT_TRUE(Engine::Platform::WriteFramebufferPng(file, window.GetDrawableSize(), error)) << error;
        int w = 0, h = 0, channels = 0;
        // Asking for four channels makes stb convert to RGBA whatever the file holds, so four
        // bytes a pixel can be read. The file's own count goes into channels.
        stbi_uc* png = stbi_load(file.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(png, nullptr);
        EXPECT_EQ(w, window.GetDrawableSize().x);
        EXPECT_EQ(h, window.GetDrawableSize().y);
        EXPECT_TRUE(Near({png[0], png[1], png[2], png[3]}, {255, 128, 0, 255}));
        stbi_image_free(png);
        std::filesystem::remove(file);

        // The directory does not exist, so the file cannot be opened. The function has to report
        // this through its result and a message with the path, and not by throwing.
        EXPECT_FALSE(Engine::Platform::WriteFramebufferPng("/nonexistent/dir/shot.png", window.GetDrawableSize(), error));
        EXPECT_EQ(error, "cannot write '/nonexistent/dir/shot.png'");
    }
}

}  // namespace
