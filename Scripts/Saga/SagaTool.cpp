/*
 * Lays the levels out over a street of blocks and moves the truck along it. The spots of all
 * blocks form one row, in which the current level sits in the second block, leaving a block of
 * earlier levels behind it. Setup chooses between a full layout by UpdateSaga and, when the level
 * number rose by one, a scroll by AdvanceOneLevel. Both record lastUserLevel and currentOffset,
 * from which the next Setup makes that choice.
 */
#include "Scripts/Saga/SagaTool.h"

#include <string>

#include "Corvel/Levels/LevelFlowSettings.h"
#include "Corvel/Levels/LevelSeries.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/TweenAwaitables.h"
#include "Scripts/LidoroInventory.h"
#include "Scripts/LidoroLevel.h"

namespace {

Ombrix::Corvel::Levels::LevelSeries* Series() {
    auto* flow = Ombrix::Corvel::Levels::LevelFlowSettings::GlobalInstance();
    return flow ? flow->GetLevelSeries() : nullptr;
}

}  // namespace

const SagaToolSettings& SagaTool::UsedSettings() const { return Settings ? *Settings : SagaToolSettings::GlobalOrDefaults(); }

int SagaTool::SpotsPerBlock() const {
    const SagaBlock* first = SagaBlocks.empty() ? nullptr : SagaBlocks.front().Get();
    return first ? static_cast<int>(first->HouseLocations.size()) : 0;
}

// Joins the blocks' spots in street order, taking as many from each block as the first one has;
// extra spots are ignored. Any gap gives an empty list, which callers take as no layout possible.
std::vector<SagaHouseLocation*> SagaTool::Slots() const {
    const int h = SpotsPerBlock();
    std::vector<SagaHouseLocation*> slots;
    if (h == 0 || SagaBlocks.size() < 2) {
        Engine::Log::Error("The map needs at least two blocks of house spots; it cannot lay out.", this);
        return {};
    }
    for (std::size_t b = 0; b < SagaBlocks.size(); ++b) {
        const SagaBlock* block = SagaBlocks[b].Get();
        const std::string name = block ? block->GetSceneObject()->GetName() : "#" + std::to_string(b);
        if (block == nullptr || static_cast<int>(block->HouseLocations.size()) < h) {
            Engine::Log::Error("Map block " + name + " has fewer house spots than the first block (" + std::to_string(h) + "); the map cannot lay out.", this);
            return {};
        }
        for (int i = 0; i < h; ++i) {
            SagaHouseLocation* spot = block->HouseLocations[i].Get();
            if (spot == nullptr) {
                Engine::Log::Error("Map block " + name + ": house spot " + std::to_string(i) + " is not set; the map cannot lay out.", this);
                return {};
            }
            slots.push_back(spot);
        }
    }
    return slots;
}

glm::vec3 SagaTool::MarkerPosition(const SagaHouseLocation& spot) const {
    const SagaLevelMarker* marker = spot.SagaLevelMarker.Get();
    return marker ? marker->GetTransform()->GetPosition() : spot.GetTransform()->GetPosition();
}

void SagaTool::AnnounceWithoutLayout() {
    // SagaPhase opens the request popup on the truck's arrival event, so the truck is told to
    // announce it even with no street laid out.
    if (::SagaTruck* truck = SagaTruck.Get()) truck->AnnounceArrivalLater();
}

void SagaTool::UpdateSaga(bool initialUpdate) {
    LidoroInventory* inventory = LidoroInventory::Instance();
    Ombrix::Corvel::Levels::LevelSeries* series = Series();
    const std::vector<SagaHouseLocation*> slots = Slots();
    const int n = series ? series->LevelCount() : 0;
    if (inventory == nullptr || n == 0 || slots.empty()) {
        if (inventory == nullptr || n == 0) Engine::Log::Error("The map has no inventory or no levels to show.", this);
        AnnounceWithoutLayout();
        return;
    }
    const int h = SpotsPerBlock();
    const int u = inventory->ReadLastCompletedUserViewableLevelNumber();
    const int g = inventory->ReadLastCompletedLevelLevelIndex();
    const int next = series->GetGlobalNextLevelIndex(g);
    // The offset of the current level within its block, always 0 to h - 1. With 5 spots, u = 7
    // gives 1; adding h before the second remainder turns u = 0 into 4 instead of -1. h is not 0
    // here, since slots would then be empty.
    const int a = ((u - 1) % h + h) % h;
    for (int s = 0; s < static_cast<int>(slots.size()); ++s) {
        // Slot h + a gets the next level and the others count from there, wrapping around the
        // series. With n = 10, next = 0, h = 5 and a = 1, slot 0 gives -6, which becomes 4.
        int gi = (next + s - h - a) % n;
        if (gi < 0) gi += n;
        // The shown number does not wrap: with u = 7, h = 5 and a = 1, slot 0 shows 1 and slot 6
        // shows 7. Numbers of 0 or less, as before level 1, empty their spots.
        slots[s]->SetLevel(dynamic_cast<const LidoroLevel*>(series->GetLevel(gi)), u + s - h - a, u);
        if (s != h + a) continue;
        if (::SagaTruck* truck = SagaTruck.Get()) {
            const glm::vec3 p = MarkerPosition(*slots[s]);
            // With no level completed yet, the truck starts 15 units back and drives up to the
            // first marker; otherwise it is placed there directly.
            if (g < 0) {
                truck->SetPosition(p + glm::vec3(0.0f, 0.0f, -15.0f), false);
                truck->Drive(p, 1.5f);
            } else {
                truck->SetPosition(p, initialUpdate);
            }
        }
    }
    lastUserLevel = u;
    currentOffset = a;
    if (Engine::Transform* content = Content.Get()) {
        glm::vec3 position = content->GetLocalPosition();
        // Shifts the street back by one spot width per offset step: a block size of 50 with 5
        // spots and a = 2 gives -20.
        position.z = -(UsedSettings().BlockSize() / static_cast<float>(h)) * static_cast<float>(a);
        content->SetLocalPosition(position);
    }
}

Engine::Routine SagaTool::Setup() {
    LidoroInventory* inventory = LidoroInventory::Instance();
    const int u = inventory ? inventory->ReadLastCompletedUserViewableLevelNumber() : 1;
    const std::vector<SagaHouseLocation*> slots = Slots();
    if (slots.empty()) {
        AnnounceWithoutLayout();
        co_return;
    }
    const int h = SpotsPerBlock();
    // A one-step advance needs the next spot inside the street.
    const bool oneStep = lastUserLevel != -1 && u == lastUserLevel + 1 && h + currentOffset + 1 < static_cast<int>(slots.size());
    // The first visit, a jump, a replay or a step past the last slot gets a full layout. With two
    // blocks of 5 and an offset of 4, the next slot would be 10, one too many.
    if (!oneStep) {
        UpdateSaga(true);
        co_return;
    }
    Engine::Tween scroll = AdvanceOneLevel(u, slots);
    if (scroll.IsValid()) co_await Engine::WaitForCompletion(scroll);
    // After a scroll into the third block, the street is laid out again with the offset back at 0,
    // which puts the current level in the second block and frees room ahead.
    if (currentOffset == h) UpdateSaga(false);
}

// Expects slot h + a + 1 to exist, which Setup checks. The houses stay as they are; only markers,
// truck and street move.
Engine::Tween SagaTool::AdvanceOneLevel(int u, const std::vector<SagaHouseLocation*>& slots) {
    const int h = SpotsPerBlock();
    const int a = currentOffset;
    lastUserLevel = u;
    currentOffset = a + 1;
    for (SagaHouseLocation* spot : slots) spot->UpdateCurrentLevel(u);
    if (::SagaTruck* truck = SagaTruck.Get()) {
        truck->SetPosition(MarkerPosition(*slots[h + a]), false);
        truck->Drive(MarkerPosition(*slots[h + a + 1]), 1.0f);
    }
    Engine::Transform* content = Content.Get();
    // The empty tween tells Setup that there is no scroll to wait for.
    if (content == nullptr) return {};
    const SagaToolSettings& settings = UsedSettings();
    const float z = -(settings.BlockSize() / static_cast<float>(h)) * static_cast<float>(currentOffset);
    return Engine::TransformTweens::LocalMoveZ(*content, z, settings.MoveTime()).SetDelay(settings.MoveDelay()).SetEase(settings.MoveEase());
}

ENGINE_CONTENT_TYPE(SagaTool) {
    type.Base<Ombrix::Kerno::BB::StoredBehaviour>()
        .Field("Settings", &SagaTool::Settings)
        .Field("Content", &SagaTool::Content)
        .Field("SagaTruck", &SagaTool::SagaTruck)
        .Field("SagaBlocks", &SagaTool::SagaBlocks)
        .Field("lastUserLevel", &SagaTool::lastUserLevel)
        .Field("currentOffset", &SagaTool::currentOffset);
}
