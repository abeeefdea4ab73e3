/*
 * Folds the state of a running game into one number and lists the painted textures that go into
 * it. Compute feeds a single HashBuilder in a fixed sequence: the store's entries, then level,
 * phase and money, then scene by scene the object tree and the tool canvases. AddObject walks the
 * tree and AddTexture takes the texels. A missing controller, inventory or canvas goes in as a
 * marker value and is not skipped.
 */
#include "Scripts/Debug/StateHash.h"

#include <variant>

#include <glm/gtc/quaternion.hpp>

#include "Corvel/Levels/BasePhase.h"
#include "Corvel/ScratchAndPaint/BrushTool.h"
#include "Engine/Core/HashBuilder.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Storage/StorageService.h"
#include "Scripts/Concrete/FluidSimulation.h"
#include "Scripts/GrassCutting/GrassToolTexturePainting.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevelController.h"
#include "Scripts/TileLaying/TileLayingTool.h"

namespace {

void AddVector(Engine::HashBuilder& h, const glm::vec3& v) {
    for (int i = 0; i < 3; ++i) h.AddQuantised(v[i], StateHash::kTransformStep);
}

void AddObject(Engine::HashBuilder& h, const Engine::SceneObject& object) {
    // Leaves out the whole subtree, as nothing below an inactive object is active in the
    // hierarchy.
    if (!object.IsActiveInHierarchy()) return;
    h.AddString(object.GetName());
    const Engine::Transform& t = *object.GetTransform();
    AddVector(h, t.GetPosition());
    // q and -q are the same rotation.
    glm::quat q = t.GetRotation();
    if (q.w < 0.0f) q = -q;
    for (int i = 0; i < 4; ++i) h.AddQuantised(q[i], StateHash::kTransformStep);
    AddVector(h, t.GetLossyScale());
    // The count covers inactive children too: they add nothing of their own, but adding or
    // removing one still shows.
    h.AddUInt64(object.GetChildCount());
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) AddObject(h, *object.GetChild(i));
}

void AddTexture(Engine::HashBuilder& h, const Engine::RenderTexture* texture) {
    if (texture == nullptr) {
        h.AddUInt64(0);
        return;
    }
    // Size and format go in ahead of the texels, so a 2x8 and a 4x4 canvas with equal bytes still
    // differ in what is hashed.
    h.AddInt64(texture->GetWidth()).AddInt64(texture->GetHeight()).AddInt64(static_cast<int>(texture->GetFormat()));
    h.AddBytes(texture->Bytes().data(), texture->Bytes().size());
    // Float texels as their bits: a replay reproduces them exactly or not at all.
    h.AddBytes(texture->Floats().data(), texture->Floats().size() * sizeof(float));
}

}  // namespace

// Null textures stay in the list, so its length depends only on the tools found: one brush, one
// lawn and two tiling tools give 2 + 1 + 6 = 9 entries. The pointers are borrowed from the tools.
std::vector<std::pair<std::string, const Engine::RenderTexture*>> StateHash::ToolCanvases(Engine::Scene& scene) {
    std::vector<std::pair<std::string, const Engine::RenderTexture*>> canvases;
    for (const auto* tool : scene.FindAll<Ombrix::Corvel::ScratchAndPaint::BrushTool>()) {
        canvases.emplace_back("brush paint", tool->GetPaintTexture());
        canvases.emplace_back("brush stencil", tool->GetStencilTexture());
    }
    for (const auto* lawn : scene.FindAll<GrassToolTexturePainting>()) canvases.emplace_back("cut mask", lawn->PaintTexture());
    for (const auto* tiles : scene.FindAll<TileLayingTool>()) {
        canvases.emplace_back("tiles", tiles->GetPaintTexture());
        canvases.emplace_back("tiled walls", tiles->GetWallsPaintTexture());
        canvases.emplace_back("tiled pool", tiles->GetFullPaintTexture());
    }
    for (const auto* fluid : scene.FindAll<FluidSimulation>()) canvases.emplace_back("fluid colour", fluid->GetFluidTexture());
    return canvases;
}

std::uint64_t StateHash::Compute(Engine::Runtime& runtime) {
    Engine::HashBuilder h;
    for (const Engine::KeyValueStore::StoredEntry& e : runtime.GetService<Engine::StorageService>().Store().AllEntries()) {
        h.AddString(e.key);
        // The leading 0 or 1 tells the kinds apart, so the number 5 and the text "5" are not fed
        // in alike.
        if (const auto* number = std::get_if<std::int64_t>(&e.value)) h.AddUInt64(0).AddInt64(*number);
        else h.AddUInt64(1).AddString(std::get<std::string>(e.value));
    }
    auto& scenes = runtime.GetScenes();
    const auto* controller = scenes.FindFirst<LidoroLevelController>();
    h.AddInt64(controller ? controller->GetCurrentGlobalLevelIndex() : -1);
    h.AddInt64(controller ? controller->GetCurrentPhaseIndex() : -1);
    const LidoroInventory* inventory = LidoroInventory::Instance();
    h.AddInt64(inventory ? inventory->GetCurrentMoney() : -1);
    for (Engine::Scene* scene : scenes.GetLoadedScenes()) {
        h.AddString(scene->GetPath());
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i) AddObject(h, *scene->GetRoot(i));
        for (const auto& [name, canvas] : ToolCanvases(*scene)) {
            h.AddString(name);
            AddTexture(h, canvas);
        }
    }
    return h.Value();
}
