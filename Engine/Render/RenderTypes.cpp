// Cameras, lights, materials and renderers as content sees them: their fields for scenes,
// templates, material files and copies.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Content/EnumNames.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/GrassRenderer.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Shader.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextMesh.h"

namespace Engine {

// Shaders by their name in the shader library.
template <>
struct FieldTraits<const Shader*> {
    // Reports a value that is not a string, or a name the library does not know, at its path; out
    // is assigned only once a shader was found, so an error leaves the previous one in place.
    static void Read(const Json& j, const Shader*& out, LoadContext& ctx, const std::string& path) {
        if (!j.is_string()) return ctx.Error(path, "expected a shader name");
        const Shader* shader = Shader::Find(j.get<std::string>());
        if (shader == nullptr) return ctx.Error(path, "no shader named '" + j.get<std::string>() + "'");
        out = shader;
    }
    // Copies the pointer alone, so both materials refer to the same shader.
    static void Copy(const Shader*& dst, const Shader* const& src, const CopyContext&) { dst = src; }
    // A missing shader is written as JSON null, which also avoids calling GetName on a null
    // pointer.
    static Json Write(const Shader* s, const WriteContext&) { return s ? Json(s->GetName()) : Json(nullptr); }
};

}  // namespace Engine

namespace {

using namespace Engine;

// Initialising this constant runs the lambda once, during static initialisation; the returned true
// only gives the constant a value. An enumerator added to one of these enums needs its name added
// here as well.
const bool kEnumNames = [] {
    EnumNames<Camera::Projection>::Set({{"Perspective", Camera::Projection::Perspective},
                                        {"Orthographic", Camera::Projection::Orthographic}});
    EnumNames<Camera::ClearFlags>::Set({{"Skybox", Camera::ClearFlags::Skybox},
                                        {"SolidColor", Camera::ClearFlags::SolidColor},
                                        {"Depth", Camera::ClearFlags::Depth},
                                        {"Nothing", Camera::ClearFlags::Nothing}});
    EnumNames<Light::Type>::Set({{"Directional", Light::Type::Directional}, {"Point", Light::Type::Point}, {"Spot", Light::Type::Spot}});
    EnumNames<TextMesh::Anchor>::Set({{"UpperLeft", TextMesh::Anchor::UpperLeft},
                                      {"UpperCenter", TextMesh::Anchor::UpperCenter},
                                      {"UpperRight", TextMesh::Anchor::UpperRight},
                                      {"MiddleLeft", TextMesh::Anchor::MiddleLeft},
                                      {"MiddleCenter", TextMesh::Anchor::MiddleCenter},
                                      {"MiddleRight", TextMesh::Anchor::MiddleRight},
                                      {"LowerLeft", TextMesh::Anchor::LowerLeft},
                                      {"LowerCenter", TextMesh::Anchor::LowerCenter},
                                      {"LowerRight", TextMesh::Anchor::LowerRight}});
    EnumNames<TextMesh::Alignment>::Set(
        {{"Left", TextMesh::Alignment::Left}, {"Center", TextMesh::Alignment::Center}, {"Right", TextMesh::Alignment::Right}});
    return true;
}();

// Named values of one kind, leaving out the one a shortcut field already carries.
template <class V>
std::map<std::string, V> ValuesOf(const Material& m, const char* shortcut) {
    // Sorts values by the type they were stored with, without the conversions the material's
    // getters make. With "_Color" as the shortcut, a material holding the colours "_Color" and
    // "_Rim" yields a map with "_Rim" alone.
    std::map<std::string, V> out;
    for (const auto& [name, value] : m.GetValues()) {
        if (name == shortcut) continue;
        // Matches the exact alternative: a property stored by SetInt does not appear among the
        // floats, nor a vector among the colours.
        if (const V* v = std::get_if<V>(&value)) out[name] = *v;
    }
    return out;
}

}  // namespace

// Registers a plain value type without a base, directly by its four members.
ENGINE_CONTENT_TYPE(Engine::Rect) {
    type.Field("X", &Engine::Rect::x).Field("Y", &Engine::Rect::y).Field("Width", &Engine::Rect::width).Field("Height", &Engine::Rect::height);
}

ENGINE_CONTENT_TYPE(Engine::Material) {
    using M = Engine::Material;
    using TextureAsset = std::shared_ptr<Engine::Texture>;
    // The accessors go through the public interface because the members are private. Getters give
    // effective values: Color reads white when "_Color" is unset, and RenderQueue gives the
    // shader's queue when the material has none of its own. MainTexture, Tiling and Offset all
    // concern "_MainTex", and the casts to shared assets let the material keep its textures alive.
    type.Base<Engine::Object>()
        .Accessor<const Engine::Shader*>(
            "Shader", [](const M& m) { return m.GetShader(); }, [](M& m, const Engine::Shader* s) { m.SetShader(s); })
        .Accessor<Engine::Color>(
            "Color", [](const M& m) { return m.GetColor(); }, [](M& m, const Engine::Color& c) { m.SetColor(c); })
        .Accessor<TextureAsset>(
            "MainTexture", [](const M& m) { return m.GetTextureAsset("_MainTex"); },
            [](M& m, TextureAsset t) { m.SetTexture("_MainTex", std::move(t)); })
        .Accessor<glm::vec2>(
            "Tiling", [](const M& m) { return m.GetTextureScale(); }, [](M& m, glm::vec2 v) { m.SetTextureScale("_MainTex", v); })
        .Accessor<glm::vec2>(
            "Offset", [](const M& m) { return m.GetTextureOffset(); }, [](M& m, glm::vec2 v) { m.SetTextureOffset("_MainTex", v); })
        .Accessor<int>(
            "RenderQueue", [](const M& m) { return m.GetRenderQueue(); }, [](M& m, int q) { m.SetRenderQueue(q); })
        .Accessor<std::map<std::string, float>>(
            "Floats", [](const M& m) { return ValuesOf<float>(m, ""); },
            [](M& m, const std::map<std::string, float>& values) {
                // Adds or overwrites the named values; properties not in the map stay as they are.
                for (const auto& [name, v] : values) m.SetFloat(name, v);
            })
        .Accessor<std::map<std::string, Engine::Color>>(
            "Colors", [](const M& m) { return ValuesOf<Engine::Color>(m, "_Color"); },
            [](M& m, const std::map<std::string, Engine::Color>& values) {
                // "_Color" is left out when reading because the Color field carries it, so it is
                // not listed twice.
                for (const auto& [name, c] : values) m.SetColor(name, c);
            })
        .Accessor<std::map<std::string, TextureAsset>>(
            "Textures",
            [](const M& m) {
                // ValuesOf would yield bare Refs; this map needs the shared pointers, which
                // GetTextureAsset looks up by name.
                std::map<std::string, TextureAsset> out;
                for (const auto& [name, value] : m.GetValues()) {
                    // Tests the stored type, not the pointer, so a texture property set to null is
                    // still listed.
                    if (name != "_MainTex" && std::holds_alternative<Engine::Ref<Engine::Texture>>(value)) out[name] = m.GetTextureAsset(name);
                }
                return out;
            },
            [](M& m, std::map<std::string, TextureAsset> values) {
                // The map is taken by value so that its pointers can be moved out. The shared
                // pointer overload makes the material an owner; a null entry drops the texture
                // held under that name.
                for (auto& [name, t] : values) m.SetTexture(name, std::move(t));
            })
        .Accessor<std::vector<std::string>>(
            "Keywords", [](const M& m) { return std::vector<std::string>(m.GetKeywords().begin(), m.GetKeywords().end()); },
            [](M& m, const std::vector<std::string>& keywords) {
                // Only switches keywords on; those already enabled are not cleared. The getter
                // reads from a set, so its list is sorted and free of duplicates.
                for (const std::string& k : keywords) m.EnableKeyword(k);
            });
}

ENGINE_CONTENT_TYPE(Engine::Renderer) {
    using R = Engine::Renderer;
    // Declares the fields shared by the renderer types below, which pick them up through Base.
    // Materials goes through a getter and setter pair that works with shared assets, while the
    // rest are plain members.
    type.Base<Engine::Component>()
        .Abstract()
        .Property("Materials", &R::GetMaterialAssets, &R::SetMaterialAssets)
        .Field("SortingOrder", &R::sortingOrder)
        .Field("CastShadows", &R::castShadows)
        .Field("ReceiveShadows", &R::receiveShadows);
}

// Adds no fields of its own, since the mesh comes from the object's MeshFilter.
ENGINE_CONTENT_TYPE(Engine::MeshRenderer) { type.Base<Engine::Renderer>(); }

ENGINE_CONTENT_TYPE(Engine::LineRenderer) {
    using L = Engine::LineRenderer;
    // Positions is a property because the points are private. Its setter replaces the whole list,
    // so the number of points follows from the content and needs no field; UseWorldSpace decides
    // how those points are interpreted.
    type.Base<Engine::Renderer>()
        .Field("UseWorldSpace", &L::useWorldSpace)
        .Field("Loop", &L::loop)
        .Field("StartWidth", &L::startWidth)
        .Field("EndWidth", &L::endWidth)
        .Field("StartColor", &L::startColor)
        .Field("EndColor", &L::endColor)
        .Property("Positions", &L::GetPositions, &L::SetPositions);
}

ENGINE_CONTENT_TYPE(Engine::SpriteRenderer) {
    using S = Engine::SpriteRenderer;
    // Only the texture needs accessors, which exchange it as an asset; the other fields are bound
    // straight to public members.
    type.Base<Engine::Renderer>()
        .Property("Texture", &S::GetTextureAsset, &S::SetTextureAsset)
        .Field("TextureRect", &S::textureRect)
        .Field("PixelsPerUnit", &S::pixelsPerUnit)
        .Field("Color", &S::color)
        .Field("FlipX", &S::flipX)
        .Field("FlipY", &S::flipY);
}

ENGINE_CONTENT_TYPE(Engine::TextMesh) {
    using T = Engine::TextMesh;
    // Anchor and Alignment are enums whose names are registered in kEnumNames above.
    type.Base<Engine::Renderer>()
        .Field("Text", &T::text)
        .Field("FontSize", &T::fontSize)
        .Field("CharacterSize", &T::characterSize)
        .Field("LineSpacing", &T::lineSpacing)
        .Field("Anchor", &T::anchor)
        .Field("Alignment", &T::alignment)
        .Field("Color", &T::color);
}

ENGINE_CONTENT_TYPE(Engine::Camera) {
    using C = Engine::Camera;
    // Projection and ClearFlags also take their names from kEnumNames. The fields are written
    // straight into the members, so no setter runs to check, say, that the near plane lies before
    // the far one.
    type.Base<Engine::Component>()
        .Field("Projection", &C::projection)
        .Field("FieldOfView", &C::fieldOfView)
        .Field("OrthographicSize", &C::orthographicSize)
        .Field("NearClipPlane", &C::nearClipPlane)
        .Field("FarClipPlane", &C::farClipPlane)
        .Field("Rect", &C::rect)
        .Field("Depth", &C::depth)
        .Field("CullingMask", &C::cullingMask)
        .Field("ClearFlags", &C::clearFlags)
        .Field("BackgroundColor", &C::backgroundColor);
}

ENGINE_CONTENT_TYPE(Engine::Light) {
    using L = Engine::Light;
    // Membership in the list of enabled lights is not a field: a light joins it through OnEnable.
    // All fields are present whatever the type, though Range and SpotAngle matter only to some.
    type.Base<Engine::Component>()
        .Field("Type", &L::type)
        .Field("Color", &L::color)
        .Field("Intensity", &L::intensity)
        .Field("Range", &L::range)
        .Field("SpotAngle", &L::spotAngle)
        .Field("Shadows", &L::shadows);
}

ENGINE_CONTENT_TYPE(Engine::GrassRenderer) {
    // The blade positions are not content, since the renderer remakes them from its fixed seed,
    // the count and the object's rectangle. The cut texture has no field here either, because it
    // is stored on the material under "_CutTexture".
    type.Base<Engine::Renderer>()
        .Field("InstanceCount", &Engine::GrassRenderer::InstanceCount)
        .Field("BladeHeight", &Engine::GrassRenderer::BladeHeight)
        .Field("BladeWidth", &Engine::GrassRenderer::BladeWidth);
}
