#include "Scripts/Autoplay/TileLayingStrategy.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Corvel/Levels/ILevelController.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Kerno/BB/Blackboard.h"
#include "Scripts/Autoplay/AutoplayContext.h"
#include "Scripts/Autoplay/AutoplayStrategies.h"
#include "Scripts/Pool/PoolController.h"
#include "Scripts/Selectors/TileLayingScreen.h"
#include "Scripts/TileLaying/TileLayingTool.h"

namespace {

[[maybe_unused]] const bool kTileLayingStrategyRegistered =
    AutoplayStrategies::RegisterForPhase("TileLayingPhase", [] { return std::make_unique<TileLayingStrategy>(); });

// The centre of a strip button on screen, when the strip is in place and the button in view.
bool ButtonOnScreen(AutoplayContext& context, const SelectorButton* button, const TileSelector& selector, glm::vec2& at) {
    return button != nullptr && context.StripButtonAt(button->GetSceneObject(), {{selector.GetSceneObject(), selector.SelectorInitialYPosition()}}, at);
}

}  // namespace

std::vector<std::vector<glm::vec2>> TileLayingStrategy::FloorRows(AutoplayContext& context, int cells, float offset) {
    std::vector<std::vector<glm::vec2>> rows;
    Ombrix::Kerno::BB::Blackboard* bb = context.LevelBoard();
    const PoolController* pool = bb != nullptr ? bb->Get<PoolController>() : nullptr;
    const PaintController* paint = pool != nullptr ? pool->PaintController.Get() : nullptr;
    const Engine::Renderer* floor = paint != nullptr ? paint->PoolBottomRenderer.Get() : nullptr;
    const Engine::Camera* camera = Engine::Camera::GetMain();
    if (floor == nullptr || camera == nullptr || cells <= 0) return rows;
    const Engine::Bounds b = floor->GetWorldBounds();
    const glm::vec3 mn = b.GetMin(), mx = b.GetMax();
    const float cell = std::max(mx.x - mn.x, mx.z - mn.z) / static_cast<float>(cells);
    int row = 0;
    for (float z = mn.z + cell * offset; z < mx.z; z += cell, ++row) {
        const bool rightwards = row % 2 == 0;
        std::vector<glm::vec2>& path = rows.emplace_back();
        // A point a cell: however coarse the frames, the finger's ray meets every cell it crosses.
        for (float x = mn.x + cell * 0.5f; x < mx.x + cell; x += cell) {
            const float px = std::min(rightwards ? x : mn.x + mx.x - x, mx.x);
            const glm::vec3 s = camera->WorldToScreenPoint({px, mx.y, z});
            if (s.z > 0.0f) path.emplace_back(s.x, s.y);
        }
        if (path.size() < 2) rows.pop_back();
    }
    return rows;
}

void TileLayingStrategy::Step(AutoplayContext& context) {
    AutoplayFinger& finger = context.Finger();
    if (!finger.IsIdle() || confirmed_) return;
    Ombrix::Kerno::BB::Blackboard* bb = context.LevelBoard();
    const TileLayingScreen* screen = bb != nullptr ? bb->Get<TileLayingScreen>() : nullptr;
    const TileSelector* selector = screen != nullptr ? screen->TileSelector.Get() : nullptr;
    const TileLayingTool* tool = bb != nullptr ? bb->Get<TileLayingTool>() : nullptr;
    if (selector == nullptr || tool == nullptr) return;

    if (!pickedTile_ || !triedLocked_) {
        const SelectorButton* owned = nullptr;
        const SelectorButton* locked = nullptr;
        for (const auto& data : selector->AvailableData()) {
            const SelectorButton* button = selector->ButtonFor(data);
            if (button == nullptr) continue;
            if (owned == nullptr && button->IsUnlocked()) owned = button;
            glm::vec2 ignored;
            if (locked == nullptr && !button->IsUnlocked() && ButtonOnScreen(context, button, *selector, ignored)) locked = button;
        }
        glm::vec2 at;
        if (!pickedTile_) {
            if (owned == nullptr || !ButtonOnScreen(context, owned, *selector, at)) return;  // the strip is not in yet
            finger.TapAt({std::round(at.x), std::round(at.y)});
            finger.Wait(context.Random().Range(0.2f, 0.5f));
            pickedTile_ = true;
            return;
        }
        triedLocked_ = true;
        if (locked != nullptr && ButtonOnScreen(context, locked, *selector, at)) {
            finger.TapAt({std::round(at.x), std::round(at.y)});
            finger.Wait(context.Random().Range(0.4f, 0.8f));
            // The pick that counts is the owned tile again: a locked tap keeps it, but a person
            // looks at the strip once more before laying.
            return;
        }
    }

    if (context.CanTapUI(kConfirm)) {
        finger.Wait(context.Random().Range(0.2f, 0.6f));
        context.TapUI(kConfirm);
        confirmed_ = true;
        return;
    }
    // Two rows a stroke, so confirm is tapped as soon as it shows.
    if (nextRow_ >= rows_.size()) {
        // Passes between the earlier ones' rows until confirm shows.
        static constexpr float kOffsets[] = {0.5f, 0.2f, 0.8f, 0.35f, 0.65f};
        rows_ = FloorRows(context, static_cast<int>(std::lround(tool->NumberOfTiles())), kOffsets[passes_ % 5]);
        nextRow_ = 0;
        ++passes_;
        if (rows_.empty()) return;
    }
    std::vector<glm::vec2> stroke;
    std::size_t start = 0;
    const Engine::EventSystem* events = Engine::EventSystem::Current();
    auto free = [events](glm::vec2 p) { return events == nullptr || events->Pick(p) == nullptr; };
    // At least two rows, and a point to press that is not on a control (a press on the strip
    // scrolls it instead of moving the trowel); the drag may then pass under the strip.
    while (nextRow_ < rows_.size()) {
        const std::vector<glm::vec2>& row = rows_[nextRow_++];
        stroke.insert(stroke.end(), row.begin(), row.end());
        auto it = std::find_if(stroke.begin(), stroke.end(), free);
        if (it != stroke.end() && (nextRow_ % 2 == 0 || nextRow_ >= rows_.size())) {
            start = static_cast<std::size_t>(it - stroke.begin());
            break;
        }
    }
    if (stroke.empty() || !free(stroke[start])) return;
    // From the free point back to the stroke's start, then through all of it.
    std::vector<glm::vec2> path(stroke.rend() - static_cast<long>(start) - 1, stroke.rend());
    path.insert(path.end(), stroke.begin(), stroke.end());
    finger.Drag(path);
    finger.Wait(context.Random().Range(0.05f, 0.2f));
}
