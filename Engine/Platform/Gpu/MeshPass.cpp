/*
 * Renders one camera's view: gathers and sorts the enabled renderers, draws the sun's shadow map,
 * clears, paints the sky, then walks the sorted list once. Draw drives it all, and its helpers
 * lean on state it leaves behind: items_ feeds both the shadow and the main loop, viewProjection_
 * serves the sky, the quads and the grass, and drewShadows_ steers SetLight and DrawMesh. Meshes
 * are drawn straight from MeshCache buffers, while lines, sprites, labels and flat particles add
 * triangles to batch_, which Draw flushes after each renderer so that the sorted order holds.
 */
#include "Engine/Platform/Gpu/MeshPass.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Mesh/MeshFilter.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Platform/Gpu/GlProgram.h"
#include "Engine/Platform/Gpu/GrassPass.h"
#include "Engine/Platform/Gpu/MeshCache.h"
#include "Engine/Platform/Gpu/MeshShaders.h"
#include "Engine/Platform/Gpu/QuadBatch.h"
#include "Engine/Platform/Gpu/ShadowMap.h"
#include "Engine/Platform/Gpu/TextureCache.h"
#include "Engine/Platform/Gpu/Utf8Decode.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"
#include "Engine/UI/Font.h"
#include "Engine/UI/FontLibrary.h"

namespace Engine::Platform {
namespace {

// From this queue on an item is blended, writes no depth, is drawn far to near and stays out of
// the shadow map.
constexpr int kTransparentFrom = 2500;
// How far from the camera the sun's shadow map reaches.
constexpr float kShadowReach = 45.0f;

// Sent to the shader's uMode as plain numbers, so the values must agree with those the shader
// tests.
enum Mode { kUnlit = 0, kLit = 1, kToon = 2, kWater = 3 };

// Picks the shading by the shader's name, and the first match wins: a name with both "Unlit" and
// "Water" gives kUnlit. No material, no shader or an unknown name means kLit, and so does water
// while the water feature is off. kWater is therefore returned only for a non-null material, which
// BindMaterial relies on when it reads the water properties.
int ModeOf(const Material* material, bool water) {
    const Shader* shader = material ? material->GetShader() : nullptr;
    if (!shader) return kLit;
    const std::string& name = shader->GetName();
    if (name.find("Unlit") != std::string::npos) return kUnlit;
    if (name.find("Toon") != std::string::npos) return kToon;
    if (name.find("Water") != std::string::npos) return water ? kWater : kLit;
    return kLit;
}

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
// The shaders' gamma 2 (see MeshShaders).
glm::vec3 ToLinear(const glm::vec3& c) { return c * c; }

// Both switches must allow it: the renderer's flag and, where the material has the property, a
// non-zero _CastShadows. Without a material or the property the renderer's flag decides alone.
bool CastsShadow(const Renderer& r) {
    if (!r.castShadows) return false;
    const Material* m = r.GetSharedMaterial();
    return !(m && m->HasProperty("_CastShadows") && m->GetFloat("_CastShadows") == 0.0f);
}

// The sky's colours for a camera: its background at the zenith, paler towards the horizon.
glm::vec3 Zenith(const Camera& camera) { return Rgb(camera.backgroundColor); }
// SetLight uses this as the fog colour too, so far meshes fade into the sky's horizon. A black
// background gives about (0.53, 0.53, 0.52).
glm::vec3 Horizon(const Camera& camera) { return glm::mix(Rgb(camera.backgroundColor), glm::vec3(0.96f, 0.97f, 0.94f), 0.55f); }

}  // namespace

// Needs a current GL context. The three references are kept but not owned, so the caches and the
// batch must outlive the pass.
MeshPass::MeshPass(TextureCache& textures, MeshCache& meshes, QuadBatch& batch)
    : textures_(textures),
      meshes_(meshes),
      batch_(batch),
      program_(std::make_unique<GlProgram>(MeshShaders::MeshVertex(), MeshShaders::MeshFragment(), "mesh")),
      skyProgram_(std::make_unique<GlProgram>(MeshShaders::SkyVertex(), MeshShaders::SkyFragment(), "sky")),
      shadowMap_(std::make_unique<ShadowMap>()),
      grassPass_(std::make_unique<GrassPass>(textures)) {
    const GlProgram& p = *program_;
    // Fills Locations by position, so the order must follow the field order in the struct. Two
    // swapped entries would still compile, as all are ints, and would send values to the wrong
    // uniform.
    at_ = {p.Uniform("uModel"), p.Uniform("uViewProjection"), p.Uniform("uLightViewProjection"), p.Uniform("uNormalMatrix"),
           p.Uniform("uMainST"), p.Uniform("uDetailST"), p.Uniform("uColor"), p.Uniform("uDetailMix"), p.Uniform("uMode"),
           p.Uniform("uLightDirection"), p.Uniform("uLightColor"), p.Uniform("uSkyAmbient"), p.Uniform("uGroundAmbient"),
           p.Uniform("uCameraPosition"), p.Uniform("uShadowStrength"), p.Uniform("uFogColor"),
           p.Uniform("uFog"), p.Uniform("uTime"), p.Uniform("uWaterShallow"), p.Uniform("uWaterDeep"), p.Uniform("uWaterFloor"),
           p.Uniform("uWaterNormals"), p.Uniform("uWaveScale"), p.Uniform("uDetailAlbedoMix"), p.Uniform("uDetailNormalScale")};
    // glUniform1i writes to the program in use, so Use comes first. The texture units are fixed
    // here once; SetLight (unit 2) and BindMaterial (the others) must bind to the same numbers.
    program_->Use();
    glUniform1i(p.Uniform("uMainTex"), 0);
    glUniform1i(p.Uniform("uDetailTex"), 1);
    glUniform1i(p.Uniform("uShadowMap"), 2);
    glUniform1i(p.Uniform("uNormalMap"), 3);
    glUniform1i(p.Uniform("uDetailAlbedoTex"), 4);
    glUniform1i(p.Uniform("uDetailNormalTex"), 5);
    const GlProgram& sky = *skyProgram_;
    skyAt_ = {sky.Uniform("uInverseViewProjection"), sky.Uniform("uHorizon"), sky.Uniform("uZenith"), sky.Uniform("uLightDirection"),
              sky.Uniform("uLightColor")};
    // Core profile draws need a vertex array even when the vertices come from their index.
    glGenVertexArrays(1, &skyVao_);
}

MeshPass::~MeshPass() { glDeleteVertexArrays(1, &skyVao_); }

// Rebuilds items_ from the enabled renderers on layers this camera shows. There is no test against
// the view volume, so a mesh outside the picture stays in the list and can still cast a shadow
// into it. The items hold raw pointers and are meant for the current Draw only.
void MeshPass::Collect(const Camera& camera) {
    items_.clear();
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    for (Renderer* r : Renderer::GetEnabled()) {
        if (!camera.IsLayerVisible(r->GetSceneObject()->GetLayer())) continue;
        const Material* m = r->GetSharedMaterial();
        // Lines, sprites and labels blend by default; meshes are opaque unless their material says.
        const bool mesh = r->GetKind() == Renderer::Kind::Mesh;
        int queue = m ? m->GetRenderQueue() : (mesh ? Shader::kGeometryQueue : Shader::kTransparentQueue);
        items_.push_back({r, queue, glm::length(r->GetWorldBounds().center - eye)});
    }
    // Insertion sort keeps equal items in list order without stable_sort's temporary buffer
    // (an allocation per frame); the list is nearly sorted from one frame to the next.
    const auto before = [](const Item& a, const Item& b) {
        // Distance, measured to the centre of the bounds, is only the last tie-break: queue and
        // sortingOrder come first. Two transparent items with equal queue and order, 5 and 12
        // units away, draw the one at 12 first, while opaque ones draw the one at 5 first so that
        // depth testing can reject what it hides.
        const bool ta = a.queue >= kTransparentFrom, tb = b.queue >= kTransparentFrom;
        if (ta != tb) return tb;
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder) return a.renderer->sortingOrder < b.renderer->sortingOrder;
        return ta ? a.distance > b.distance : a.distance < b.distance;
    };
    // The comparison is strict, so an item stops behind its equals instead of passing them; a
    // "less or equal" here would reverse their order.
    for (std::size_t i = 1; i < items_.size(); ++i) {
        const Item item = items_[i];
        std::size_t j = i;
        for (; j > 0 && before(item, items_[j - 1]); --j) items_[j] = items_[j - 1];
        items_[j] = item;
    }
}

// The order of steps matters. Collect must fill items_ before DrawShadows reads it, the viewport
// and the clear come after the shadow pass has returned to the scene's framebuffer, and
// drewShadows_ must be set before SetLight chooses the shadow texture.
void MeshPass::Draw(Runtime& runtime, const Camera& camera, glm::ivec2 drawableSize, unsigned framebuffer) {
    const Rect px = camera.GetPixelRect();
    const int x = static_cast<int>(px.x), y = static_cast<int>(px.y);
    // Cuts the far edges to the drawable: x 600 with width 800 on a target 1000 wide leaves w 400.
    // A camera that starts past the edge ends up with zero or less and draws nothing.
    const int w = std::min(static_cast<int>(px.width), drawableSize.x - x), h = std::min(static_cast<int>(px.height), drawableSize.y - y);
    if (w <= 0 || h <= 0) return;
    Collect(camera);
    const Light* sun = nullptr;
    // Only the first enabled directional light counts as the sun; the order of the enabled list
    // decides between several.
    for (const Light* light : Light::GetEnabled()) {
        if (light->type == Light::Type::Directional) {
            sun = light;
            break;
        }
    }
    drewShadows_ = features_.shadows && sun && sun->shadows;
    if (drewShadows_) DrawShadows(camera, *sun, framebuffer);

    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box, so without it the clear would wipe
    // what other cameras drew elsewhere on the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // glClear obeys the depth mask as well: with depth writes off, the depth buffer would keep its
    // old contents.
    glDepthMask(GL_TRUE);
    viewProjection_ = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    // With the sky feature off, a Skybox camera falls back to a flat clear in its background
    // colour. With it on, the colour clear is left out because DrawSky covers the whole viewport.
    const bool sky = camera.clearFlags == Camera::ClearFlags::Skybox && features_.sky;
    if (camera.clearFlags == Camera::ClearFlags::SolidColor || camera.clearFlags == Camera::ClearFlags::Skybox) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(sky ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    if (sky) DrawSky(camera, sun);

    // DrawSky leaves its own program in use, and the uniforms below go to whichever program is
    // current.
    program_->Use();
    glUniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    SetLight(camera, sun, static_cast<float>(runtime.GetTime().time));
    batch_.Begin(viewProjection_);

    glEnable(GL_DEPTH_TEST);
    // Equal depth passes, so of two surfaces at exactly the same depth the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Engine space is left-handed (+Z forward, +X right): the view matrix mirrors it into GL's
    // right-handed space, so front faces, counter-clockwise in the engine, arrive clockwise.
    glFrontFace(GL_CW);
    drawn_ = 0;
    for (const Item& item : items_) {
        const bool transparent = item.queue >= kTransparentFrom;
        // Transparent items are still tested against the opaque depth but write none, so they
        // cannot cut holes into each other.
        if (transparent) {
            glEnable(GL_BLEND);
            // Alpha has its own factors so that the target's coverage adds up: 0.5 drawn over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        } else {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        const Renderer& r = *item.renderer;
        if (r.GetKind() == Renderer::Kind::Mesh) {
            glEnable(GL_CULL_FACE);
            DrawMesh(static_cast<const MeshRenderer&>(r));
        } else {
            // Strips and labels are seen from both sides.
            glDisable(GL_CULL_FACE);
            switch (r.GetKind()) {
                case Renderer::Kind::Line: DrawLine(static_cast<const LineRenderer&>(r), camera); break;
                case Renderer::Kind::Sprite: DrawSprite(static_cast<const SpriteRenderer&>(r)); break;
                case Renderer::Kind::Text: DrawText(static_cast<const TextMesh&>(r), runtime); break;
                case Renderer::Kind::Particles: DrawParticles(static_cast<const ParticleSystemRenderer&>(r), camera); break;
                case Renderer::Kind::Grass: {
                    const glm::vec3 light = sun ? glm::normalize(sun->GetDirection()) : glm::vec3(0.0f, -1.0f, 0.0f);
                    grassPass_->Draw(static_cast<const GrassRenderer&>(r), viewProjection_, light,
                                     static_cast<float>(runtime.GetTime().time));
                    // The grass pass draws with its own state, so the mesh program is selected
                    // again before the loop goes on.
                    program_->Use();
                    break;
                }
                case Renderer::Kind::Mesh: break;
            }
            // Flushed for each renderer, not once at the end: waiting quads would otherwise land
            // after later meshes, breaking the back-to-front order, and would be drawn with the
            // blend and cull state of another item.
            batch_.Flush();
        }
        // Counts the list items visited, including those whose helper returned early, such as a
        // label without text.
        ++drawn_;
    }
    // A transparent last item leaves depth writes off, so they are turned back on. The other
    // switches and the winding go back to GL's defaults for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
}

// Draws the opaque, shadow-casting meshes as the sun sees them. It reads the list already filtered
// for this camera, so an object on a hidden layer casts no shadow either. Begin and End must
// enclose the loop, and End receives the framebuffer to go back to.
void MeshPass::DrawShadows(const Camera& camera, const Light& sun, unsigned framebuffer) {
    shadowMap_->Begin(camera, glm::normalize(sun.GetDirection()), kShadowReach);
    for (const Item& item : items_) {
        if (item.queue >= kTransparentFrom || item.renderer->GetKind() != Renderer::Kind::Mesh || !CastsShadow(*item.renderer)) continue;
        const auto& renderer = static_cast<const MeshRenderer&>(*item.renderer);
        auto* filter = renderer.GetComponent<MeshFilter>();
        // A new or changed mesh is uploaded here, and the main loop then finds it ready. Get must
        // come before the bind below, because an upload ends with vertex array 0 bound.
        const MeshCache::GpuMesh* gpu = filter ? meshes_.Get(filter->GetSharedMesh()) : nullptr;
        if (!gpu) continue;
        shadowMap_->SetModel(renderer.GetTransform()->GetLocalToWorldMatrix());
        glBindVertexArray(gpu->vao);
        // indexStart counts indices while GL wants a byte offset: a start of 300 becomes 1200.
        for (const auto& sub : gpu->subMeshes)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    shadowMap_->End(static_cast<int>(framebuffer));
}

// Fills the viewport with a single triangle. It needs viewProjection_ already set for this camera,
// as its inverse takes screen positions back into the world. Without a sun the light points
// straight down and is black.
void MeshPass::DrawSky(const Camera& camera, const Light* sun) {
    skyProgram_->Use();
    const glm::mat4 inverse = glm::inverse(viewProjection_);
    const glm::vec3 direction = sun ? glm::normalize(sun->GetDirection()) : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 light = sun ? Rgb(sun->color) * sun->intensity : glm::vec3(0.0f);
    glUniformMatrix4fv(skyAt_.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyAt_.horizon, 1, glm::value_ptr(Horizon(camera)));
    glUniform3fv(skyAt_.zenith, 1, glm::value_ptr(Zenith(camera)));
    glUniform3fv(skyAt_.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(skyAt_.lightColor, 1, glm::value_ptr(light));
    // With neither test nor depth writes the sky stays behind everything drawn later, whatever its
    // depth. Only the depth mask is restored at the end; Draw sets the test, culling and blending
    // itself before the items.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Sends what stays the same for all meshes of one camera. The mesh program must be in use, and the
// shadow pass must be over, since its matrix and texture are read here.
void MeshPass::SetLight(const Camera& camera, const Light* sun, float time) {
    const glm::vec3 direction = sun ? glm::normalize(sun->GetDirection()) : glm::vec3(0.0f, -1.0f, 0.0f);
    // The colour is squared before the intensity is applied, so intensity scales linear light: 0.5
    // at intensity 2 gives 0.25 * 2 = 0.5.
    const glm::vec3 color = sun ? ToLinear(Rgb(sun->color)) * sun->intensity : glm::vec3(0.0f);
    // Without a light, lit materials show their colours flat rather than black.
    glm::vec3 skyAmbient(1.0f), groundAmbient(1.0f);
    if (sun) {
        skyAmbient = ToLinear(features_.skyAmbient) * features_.ambientIntensity;
        groundAmbient = ToLinear(features_.groundAmbient) * features_.ambientIntensity;
    }
    glUniform3fv(at_.lightDirection, 1, glm::value_ptr(direction));
    glUniform3fv(at_.lightColor, 1, glm::value_ptr(color));
    glUniform3fv(at_.skyAmbient, 1, glm::value_ptr(skyAmbient));
    glUniform3fv(at_.groundAmbient, 1, glm::value_ptr(groundAmbient));
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    glUniform3fv(at_.cameraPosition, 1, glm::value_ptr(eye));
    glUniform1f(at_.time, time);
    // Fog fades towards the horizon colour, so it is used only for cameras with the Skybox clear
    // flag.
    const bool fog = features_.fog && camera.clearFlags == Camera::ClearFlags::Skybox;
    // The end is kept at least one unit past the start, so the fog range never shrinks to zero:
    // start 50 and end 50 are sent as 50 and 51. A strength of 0 turns the fog off.
    glUniform3f(at_.fog, features_.fogStart, std::max(features_.fogEnd, features_.fogStart + 1.0f), fog ? features_.fogStrength : 0.0f);
    glUniform3fv(at_.fogColor, 1, glm::value_ptr(Horizon(camera)));
    glUniformMatrix4fv(at_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(shadowMap_->LightViewProjection()));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, drewShadows_ ? shadowMap_->Texture() : 0);
    // Unit 0 is made active again so that code binding a texture without choosing a unit does not
    // replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

void MeshPass::DrawMesh(const MeshRenderer& renderer) {
    auto* filter = renderer.GetComponent<MeshFilter>();
    const MeshCache::GpuMesh* gpu = filter ? meshes_.Get(filter->GetSharedMesh()) : nullptr;
    // Carries the renderer's choice down to BindMaterial. It is cleared again after the draw
    // because mesh particles also go through DrawSubMeshes, and they take no shadows.
    receiveShadows_ = drewShadows_ && renderer.receiveShadows;
    if (gpu) DrawSubMeshes(*gpu, renderer.GetSharedMaterials(), renderer.GetTransform()->GetLocalToWorldMatrix(), &renderer);
    receiveShadows_ = false;
}

// Uniforms keep their values between draws, so a null material must write neutral ones too (white,
// scale 1, mixes 0), or the mesh would inherit the look of the one before. `renderer` may be null,
// as it is for mesh particles; only the water floor uses it.
void MeshPass::BindMaterial(const Material* m, const MeshRenderer* renderer) {
    const glm::vec2 scale = m ? m->GetTextureScale() : glm::vec2(1.0f), offset = m ? m->GetTextureOffset() : glm::vec2(0.0f);
    const glm::vec2 detailScale = m ? m->GetTextureScale("_DetailTex") : glm::vec2(1.0f);
    const glm::vec2 detailOffset = m ? m->GetTextureOffset("_DetailTex") : glm::vec2(0.0f);
    const Texture* detail = m ? m->GetTexture("_DetailTex") : nullptr;
    const int mode = ModeOf(m, features_.water);
    glUniform4fv(at_.color, 1, glm::value_ptr(ToVec(m ? m->GetColor() : Color::White())));
    glUniform4f(at_.mainST, scale.x, scale.y, offset.x, offset.y);
    glUniform4f(at_.detailST, detailScale.x, detailScale.y, detailOffset.x, detailOffset.y);
    // A detail texture without a _DetailMix property is applied in full. `detail` can only come
    // from m, so m is not null where it is read.
    glUniform1f(at_.detailMix, detail ? (m->HasProperty("_DetailMix") ? m->GetFloat("_DetailMix") : 1.0f) : 0.0f);
    glUniform1i(at_.mode, mode);
    // Zero switches shadowing off: for unlit materials, for renderers that receive none and when
    // no shadow map was drawn.
    glUniform1f(at_.shadowStrength, receiveShadows_ && mode != kUnlit ? 0.75f : 0.0f);
    if (mode == kWater) {
        const Texture* normals = m->GetTexture("_NormalMap");
        glUniform1f(at_.waterNormals, normals ? 1.0f : 0.0f);
        glUniform1f(at_.waveScale, m->HasProperty("_WaveScale") ? m->GetFloat("_WaveScale") : 0.35f);
        glUniform3fv(at_.waterShallow, 1, glm::value_ptr(Rgb(m->HasProperty("_ShallowColor") ? m->GetColor("_ShallowColor") : Color(0.45f, 0.85f, 0.95f, 1.0f))));
        glUniform3fv(at_.waterDeep, 1, glm::value_ptr(Rgb(m->HasProperty("_DeepColor") ? m->GetColor("_DeepColor") : Color(0.05f, 0.45f, 0.80f, 1.0f))));
        // The floor's height is given in the space of the water's parent (the pool), which
        // stays put while the water rises.
        const float floor = m->HasProperty("_FloorHeight") ? m->GetFloat("_FloorHeight") : -2.0f;
        const Transform* parent = renderer ? renderer->GetTransform()->GetParent() : nullptr;
        // Turned into a world height: with a floor of -2 under an unrotated, unscaled parent at y
        // 3, the shader gets 1. Without a parent the value is taken as a world height already.
        const float floorY = parent ? (parent->GetLocalToWorldMatrix() * glm::vec4(0.0f, floor, 0.0f, 1.0f)).y : floor;
        glUniform1f(at_.waterFloor, floorY);
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(normals));
    }
    // The toon floor's overlay (poured concrete): a detail map over the albedo by its alpha,
    // with a detail normal map, both on the mesh's own texture coordinates.
    const Texture* overlay = m ? m->GetTexture("_DetailAlbedoMap") : nullptr;
    const Texture* overlayNormals = m ? m->GetTexture("_DetailNormalMap") : nullptr;
    glUniform1f(at_.detailAlbedoMix, overlay ? m->GetFloat("_DetailAlbedoMix") : 0.0f);
    glUniform1f(at_.detailNormalScale, overlayNormals ? m->GetFloat("_DetailNormalMapScale") : 0.0f);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(overlay));
    glActiveTexture(GL_TEXTURE5);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(overlayNormals));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(detail));
    // Unit 0 comes last so that it is the active one when this returns.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m ? m->GetMainTexture() : nullptr));
}

void MeshPass::DrawSubMeshes(const MeshCache::GpuMesh& gpu, const std::vector<Ref<Material>>& materials, const glm::mat4& model,
                             const MeshRenderer* renderer) {
    // The batch or the grass may have drawn since the last mesh, so the program is selected on
    // every call, before any uniform is written.
    program_->Use();
    // The inverse transpose keeps normals at right angles to surfaces under uneven scale: a scale
    // of (2, 1, 1) multiplies a normal's x by 0.5, where the model matrix itself would tilt it the
    // wrong way.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(at_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    glBindVertexArray(gpu.vao);
    for (std::size_t i = 0; i < gpu.subMeshes.size(); ++i) {
        // Materials pair with submeshes by index, and the last one serves the rest: with two
        // materials, submeshes 0 to 3 use 0, 1, 1, 1. An empty list passes null, which draws white
        // and lit.
        BindMaterial(materials.empty() ? nullptr : materials[std::min(i, materials.size() - 1)].Get(), renderer);
        const auto& sub = gpu.subMeshes[i];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
}

// Draws each particle either as a mesh of its own, straight to GL, or as a camera-facing quad
// added to the batch. Particles simulated in local space pass through the renderer's matrix; the
// others are taken as world positions.
void MeshPass::DrawParticles(const ParticleSystemRenderer& renderer, const Camera& camera) {
    const auto* system = renderer.GetComponent<ParticleSystem>();
    if (!system || system->GetParticles().empty()) return;
    const bool local = system->main.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const glm::mat4 toWorld = local ? renderer.GetTransform()->GetLocalToWorldMatrix() : glm::mat4(1.0f);
    if (renderer.renderMode == ParticleSystemRenderer::RenderMode::Mesh) {
        const MeshCache::GpuMesh* gpu = meshes_.Get(renderer.mesh.Get());
        if (!gpu) return;
        for (const ParticleSystem::Particle& p : system->GetParticles()) {
            // Read from the right: scale, then rotation (Euler angles in radians), then the
            // particle's position, then the system's transform. Another order would make particles
            // orbit the origin or stretch their positions.
            const glm::mat4 model = toWorld * glm::translate(glm::mat4(1.0f), p.position) *
                                    glm::mat4_cast(glm::quat(p.rotation)) * glm::scale(glm::mat4(1.0f), glm::vec3(p.size));
            DrawSubMeshes(*gpu, renderer.GetSharedMaterials(), model);
        }
        return;
    }
    const Material* m = renderer.GetSharedMaterial();
    const glm::vec4 tint = ToVec(m ? m->GetColor() : Color::White());
    batch_.SetTexture(textures_.Get(m ? m->GetMainTexture() : nullptr));
    const glm::quat facing = camera.GetTransform()->GetRotation();
    const glm::vec3 right = facing * glm::vec3(1, 0, 0), up = facing * glm::vec3(0, 1, 0);
    // In the order of the corners below: lower left, upper left, upper right, lower right.
    const glm::vec2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const ParticleSystem::Particle& p : system->GetParticles()) {
        // Only the centre goes through the matrix, so a scaled transform spreads the quads apart
        // without enlarging them.
        const glm::vec3 centre(toWorld * glm::vec4(p.position, 1.0f));
        // The size is the full edge, hence the half. At a quarter turn, cos 0 and sin 1 make x
        // point up and y point left, so positive angles turn the quad counter-clockwise on screen.
        const float half = p.size * 0.5f, c = std::cos(p.rotation.z), s = std::sin(p.rotation.z);
        // The quad turns by the particle's z rotation in the screen plane.
        const glm::vec3 x = (right * c + up * s) * half, y = (up * c - right * s) * half;
        const glm::vec3 corners[4] = {centre - x - y, centre - x + y, centre + x + y, centre + x - y};
        batch_.AddQuad(corners, uvs, ToVec(p.color) * tint);
    }
}

// Turns a polyline into a ribbon facing the camera. The first loop finds a half-width offset for
// each point, the second joins neighbouring points with two triangles. Both segments at a bend use
// the same offset, so no gap opens between them.
void MeshPass::DrawLine(const LineRenderer& renderer, const Camera& camera) {
    std::vector<glm::vec3> points = renderer.GetWorldPositions();
    if (points.size() < 2) return;
    // Closes the loop on the local copy, which leaves the renderer's points as they were.
    if (renderer.loop) points.push_back(points.front());
    const Material* m = renderer.GetSharedMaterial();
    const Color tint = m ? m->GetColor() : Color::White();
    batch_.SetTexture(textures_.Get(m ? m->GetMainTexture() : nullptr));
    const glm::vec3 eye = camera.GetTransform()->GetPosition();
    const std::size_t n = points.size();
    std::vector<glm::vec3> sides(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Runs from the previous point to the next, which averages the direction at a bend; at
        // either end the index is clamped and only the one neighbour counts.
        const glm::vec3 tangent = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
        // At right angles to both the line and the direction to the eye, which is what turns the
        // ribbon's flat side to the camera.
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        const float len = glm::length(side);
        // Width and colour advance by point index, not by length: five points get 0, 0.25, 0.5,
        // 0.75 and 1 however far apart they lie. There are at least two points here, so the
        // divisor is not zero.
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        // The cross product vanishes where the line points straight at the eye or neighbouring
        // points coincide. The ribbon then narrows to nothing there instead of dividing by zero.
        sides[i] = len > 1e-6f ? side / len * (renderer.GetWidthAt(t) * 0.5f) : glm::vec3(0.0f);
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1), t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const glm::vec4 c0 = ToVec(Color::Lerp(renderer.startColor, renderer.endColor, t0)) * ToVec(tint);
        const glm::vec4 c1 = ToVec(Color::Lerp(renderer.startColor, renderer.endColor, t1)) * ToVec(tint);
        const QuadBatch::Vertex a{points[i] - sides[i], {t0, 0}, c0}, b{points[i] + sides[i], {t0, 1}, c0};
        const QuadBatch::Vertex c{points[i + 1] + sides[i + 1], {t1, 1}, c1}, d{points[i + 1] - sides[i + 1], {t1, 0}, c1};
        batch_.AddTriangle(a, b, c);
        batch_.AddTriangle(a, c, d);
    }
}

void MeshPass::DrawSprite(const SpriteRenderer& renderer) {
    const Texture* texture = renderer.texture.Get();
    // Without a texture nothing is drawn, unlike lines and particles, which then go on with a null
    // texture.
    if (!texture) return;
    // The quad is centred on the transform's origin, reaching half the size each way.
    const glm::vec2 half = renderer.GetLocalSize() * 0.5f;
    const Rect px = renderer.GetPixelRect();
    const glm::vec2 size(static_cast<float>(texture->GetWidth()), static_cast<float>(texture->GetHeight()));
    // From pixels to texture coordinates: a rect from x 64 to 128 in a texture 256 wide gives 0.25
    // to 0.5.
    glm::vec2 uv0 = px.Min() / size, uv1 = px.Max() / size;
    // Flipping swaps texture coordinates, not corners, so the sprite mirrors in place.
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    const glm::mat4 m = renderer.GetTransform()->GetLocalToWorldMatrix();
    const auto at = [&m](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
    const glm::vec3 corners[4] = {at(-half.x, -half.y), at(-half.x, half.y), at(half.x, half.y), at(half.x, -half.y)};
    const glm::vec2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
    const Material* material = renderer.GetSharedMaterial();
    batch_.SetTexture(textures_.Get(texture));
    batch_.AddQuad(corners, uvs, ToVec(renderer.color) * ToVec(material ? material->GetColor() : Color::White()));
}

// Works in two passes, because anchoring and alignment need the width of every line. The first
// places glyphs in font pixels relative to each line's start and baseline, the second shifts the
// lines, scales them to local units and adds the quads.
void MeshPass::DrawText(const TextMesh& renderer, Runtime& runtime) {
    Font* font = runtime.GetService<FontLibrary>().GetDefault();
    if (!font || renderer.text.empty() || renderer.fontSize <= 0) return;
    const int size = renderer.fontSize;
    const Font::Metrics metrics = font->GetMetrics(size);
    const float lineHeight = metrics.LineHeight() * renderer.lineSpacing;
    // Lay out in atlas pixels first; the atlas may grow while glyphs are rendered.
    struct Placed {
        Rect box;
        Rect atlas;
    };
    // Starts with one empty line, so back() is valid before any newline is met; a trailing newline
    // adds an empty line that counts towards the height.
    std::vector<std::vector<Placed>> lines(1);
    std::vector<float> widths(1, 0.0f);
    char32_t previous = 0;
    for (char32_t cp : DecodeUtf8(renderer.text)) {
        if (cp == U'\n') {
            lines.emplace_back();
            widths.push_back(0.0f);
            previous = 0;
            continue;
        }
        // Kerning moves the pen before the glyph is placed. `previous` is 0 at the start of a
        // line, so no pair reaches across a line break.
        if (previous) widths.back() += font->GetKerning(size, previous, cp);
        const Font::Glyph& g = font->GetGlyph(size, cp);
        lines.back().push_back({Rect(widths.back() + g.box.x, g.box.y, g.box.width, g.box.height), g.atlasRect});
        widths.back() += g.advance;
        previous = cp;
    }
    // Asked for only after the last GetGlyph: the texture coordinates below must be divided by the
    // atlas's final size, which is why the placed glyphs keep their rects in pixels.
    const Texture2D* atlas = font->GetAtlas(size);
    if (!atlas) return;
    // Makes one unspaced line characterSize units tall: a line height of 40 pixels and a size of 1
    // give 0.025. A larger fontSize thus adds detail rather than size on screen.
    const float scale = renderer.characterSize / metrics.LineHeight();
    const float total = lineHeight * static_cast<float>(lines.size());
    // Read as a 3 by 3 grid, row by row: 5 gives column 2 and row 1, the middle right.
    const int anchor = static_cast<int>(renderer.anchor);
    const float column = static_cast<float>(anchor % 3), row = static_cast<float>(anchor / 3);  // 0 upper/left .. 2 lower/right
    const float maxWidth = *std::max_element(widths.begin(), widths.end());
    // Height of the block's upper edge above the origin, with y pointing up. Two lines of 40 give
    // 0 for the upper row (text hangs below), 40 for the middle and 80 for the lower (text stands
    // on the origin).
    const float top = total * (row * 0.5f);
    const glm::mat4 m = renderer.GetTransform()->GetLocalToWorldMatrix();
    const auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x * scale, y * scale, 0.0f, 1.0f)); };
    const glm::vec2 atlasSize(static_cast<float>(atlas->GetWidth()), static_cast<float>(atlas->GetHeight()));
    batch_.SetTexture(textures_.Get(atlas));
    const Material* material = renderer.GetSharedMaterial();
    const glm::vec4 color = ToVec(renderer.color) * ToVec(material ? material->GetColor() : Color::White());
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const float align = static_cast<float>(renderer.alignment) * 0.5f;  // 0 left, 0.5 centre, 1 right
        // The anchor shifts the whole block, then the alignment moves the line inside it. With a
        // widest line of 100, a line of 60, column 1 and centre alignment, x0 is -50 + 40 * 0.5 =
        // -30, so the line runs from -30 to 30.
        const float x0 = -maxWidth * column * 0.5f + (maxWidth - widths[l]) * align;
        // Glyph boxes are measured from the baseline, which lies one ascent below the top of its
        // line; each further line drops by the spaced line height.
        const float baseline = top - metrics.ascent - lineHeight * static_cast<float>(l);
        for (const Placed& p : lines[l]) {
            const glm::vec2 b0(x0 + p.box.x, baseline + p.box.y), b1 = b0 + p.box.Size();
            const glm::vec2 a0 = p.atlas.Min() / atlasSize, a1 = p.atlas.Max() / atlasSize;
            const glm::vec3 corners[4] = {at(b0.x, b0.y), at(b0.x, b1.y), at(b1.x, b1.y), at(b1.x, b0.y)};
            const glm::vec2 uvs[4] = {{a0.x, a0.y}, {a0.x, a1.y}, {a1.x, a1.y}, {a1.x, a0.y}};
            batch_.AddQuad(corners, uvs, color);
        }
    }
}

}  // namespace Engine::Platform
