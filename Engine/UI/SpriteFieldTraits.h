/*
 * Converts sprites between JSON and memory. Read fills a local Sprite from either accepted form
 * and moves it to the output only once a texture has been obtained, so a failed read leaves the
 * output as it was. Write gives null or the object form, and both directions leave the texture,
 * rectangle and border to the traits of those types.
 */
#pragma once
#include <memory>
#include <string>

#include "Engine/Content/FieldTraits.h"
#include "Engine/Content/LoadContext.h"
#include "Engine/Core/HeldOrBorrowed.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Sprite.h"

namespace Engine {

// Sprites: a texture path, or {"Texture": path, "Rect": {X, Y, Width, Height}, "Border": [l, b, r, t]}.
template <>
struct FieldTraits<Sprite> {
    static void Read(const Json& j, Sprite& out, LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            out = Sprite();
            return;
        }
        Sprite sprite;
        const Json* texture = &j;
        // Texture errors are reported at the string itself, so the path gains a "Texture" step
        // only for the object form.
        std::string texturePath = path;
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                // An unknown key is reported, but reading goes on with the known ones.
                if (key != "Texture" && key != "Rect" && key != "Border") ctx.Error(LoadContext::Join(path, key), "unknown field of a sprite");
            }
            if (!j.contains("Texture")) return ctx.Error(path, "a sprite names its \"Texture\"");
            texture = &j["Texture"];
            texturePath = LoadContext::Join(path, "Texture");
            if (j.contains("Rect")) FieldTraits<Rect>::Read(j["Rect"], sprite.rect, ctx, LoadContext::Join(path, "Rect"));
            if (j.contains("Border")) FieldTraits<glm::vec4>::Read(j["Border"], sprite.border, ctx, LoadContext::Join(path, "Border"));
        } else if (!j.is_string()) {
            return ctx.Error(path, "expected a texture path, or {\"Texture\": path, \"Rect\": ..., \"Border\": ...}");
        }
        std::shared_ptr<Texture2D> asset;
        FieldTraits<std::shared_ptr<Texture2D>>::Read(*texture, asset, ctx, texturePath);
        if (!asset) return;
        sprite.SetTexture(std::move(asset));
        out = std::move(sprite);
    }
    static void Copy(Sprite& dst, const Sprite& src, const CopyContext&) { dst = src; }
    static Json Write(const Sprite& s, const WriteContext& ctx) {
        // A sprite whose texture was assigned directly has no asset, so the plain reference is
        // offered as well. With neither, null is written, which Read turns back into an empty
        // sprite.
        const std::shared_ptr<Texture2D> asset = HeldOrBorrowed(s.asset, s.texture.Get());
        if (asset == nullptr) return nullptr;
        return Json{{"Texture", FieldTraits<std::shared_ptr<Texture2D>>::Write(asset, ctx)},
                    {"Rect", FieldTraits<Rect>::Write(s.rect, ctx)},
                    {"Border", FieldTraits<glm::vec4>::Write(s.border, ctx)}};
    }
};

}  // namespace Engine
