/*
 * Checks the bar that shows how far the player is from the next unowned level reward. The fixture
 * holds eight levels, an inventory and a hand-wired bar with icon, particles and percentage text;
 * Rewards() places items on levels and unlocks the owned ones, then Refresh() is called with the
 * last completed level. Plain refreshes are compared at once through a table of cases, and
 * animated ones after a number of steps. Reaching a reward is judged by the icon's tint, its
 * shaking scale and the particles.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Corvel/Inventory/Inventory.h"
#include "Corvel/UI/ItemUnlockProgressionUI.h"
#include "Engine/Content/TypeBuilder.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/UI/Text.h"
#include "Tests/Corvel/CorvelTestContent.h"

namespace {

using Ombrix::Corvel::Inventory::DisplayableInventoryItem;
using Ombrix::Corvel::Inventory::IInventoryItem;
using Ombrix::Corvel::Inventory::IInventoryUpgradeStrategy;
using Ombrix::Corvel::Levels::Level;

// Unlocks nothing by itself, so what the inventory owns comes from the tests' own Unlock calls.
class NoUpgrades : public IInventoryUpgradeStrategy {
public:
    std::vector<std::shared_ptr<IInventoryItem>> GetItemsToUnlockOnUpdate(int) override { return {}; }
};

class UnlockBarInventory : public Ombrix::Corvel::Inventory::Inventory<UnlockBarInventory> {
public:
    // Hands a fresh strategy to the caller, who owns it.
    std::unique_ptr<IInventoryUpgradeStrategy> GetUpgradeStrategy() override { return std::make_unique<NoUpgrades>(); }
};

// Gives the template instance a plain class name, which the registration below and AddComponent
// can use.
class UnlockBar : public Ombrix::Corvel::UI::ItemUnlockProgressionUI<UnlockBarInventory> {};

}  // namespace

ENGINE_CONTENT_TYPE(UnlockBarInventory) { type.Base<Ombrix::Corvel::Inventory::Inventory<UnlockBarInventory>>(); }
ENGINE_CONTENT_TYPE(UnlockBar) { type.Base<Ombrix::Corvel::UI::ItemUnlockProgressionUI<UnlockBarInventory>>(); }

namespace {

// The icon's expected tint while the reward is still ahead; compared exactly, so it must match the
// colour the bar applies.
const Engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

// Eight levels, a bar built the way a screen holds it, and an inventory owning what a case says.
class ItemUnlockProgressionUITest : public CorvelTests::RunFixture {
protected:
    ItemUnlockProgressionUITest() : RunFixture(0.05) {
        inventory = Engine::SceneObject::Create("Inventory")->AddComponent<UnlockBarInventory>();
        // Indices 0 to 7, with no reward until Rewards() sets one.
        for (int i = 0; i < 8; ++i) levels.push_back(std::make_shared<Level>());

        // Wired while inactive, as loaded content is, then woken.
        Engine::SceneObject* root = Engine::SceneObject::Create("UnlockProgress");
        root->SetActive(false);
        Engine::SceneObject* holder = Engine::SceneObject::Create("Holder", root);
        fill = Engine::SceneObject::Create("Fill", holder)->AddComponent<Engine::Image>();
        bar = root->AddComponent<Ombrix::Corvel::UI::ProgressBar>();
        bar->ProgressHolder = Engine::Ref<Engine::SceneObject>(holder);
        bar->ProgressFill = Engine::Ref<Engine::Image>(fill);
        icon = Engine::SceneObject::Create("Icon", holder)->AddComponent<Engine::Image>();
        particles = Engine::SceneObject::Create("Sparkles", icon->GetSceneObject())->AddComponent<Engine::ParticleSystem>();
        // The particles must not start merely because their object is activated, or IsPlaying()
        // would prove nothing about the bar starting them.
        particles->main.playOnAwake = false;
        Engine::SceneObject* label = Engine::SceneObject::Create("Percent", holder);
        text = label->AddComponent<Engine::Text>();
        counter = label->AddComponent<Ombrix::Corvel::UI::AnimatedCounter>();
        counter->Text = Engine::Ref<Engine::Text>(text);
        ui = root->AddComponent<UnlockBar>();
        ui->ProgressBar = Engine::Ref<Ombrix::Corvel::UI::ProgressBar>(bar);
        ui->ItemImage = Engine::Ref<Engine::Image>(icon);
        ui->ItemObtainedParticleSystem = Engine::Ref<Engine::ParticleSystem>(particles);
        ui->ProgressText = Engine::Ref<Ombrix::Corvel::UI::AnimatedCounter>(counter);
        // The holder, not the root, is what gets hidden, so the components on the root stay on an
        // active object.
        holderObject = holder;
        root->SetActive(true);
    }

    // Rewards on the given levels, each with its own icon; the owned ones go into the inventory.
    void Rewards(const std::set<int>& on, const std::set<int>& owned = {}) {
        std::vector<std::shared_ptr<IInventoryItem>> unlock;
        for (int i : on) {
            auto item = std::make_shared<DisplayableInventoryItem>();
            // The counter runs on across calls, so an item unlocked for one table case never
            // shares an id with a later case's reward.
            item->UniqueId = "Reward" + std::to_string(++made_);
            // A separate texture per reward lets the tests tell by pointer which reward's icon is
            // shown.
            item->Icon = std::make_shared<Engine::Texture2D>(4, 4);
            levels[static_cast<std::size_t>(i)]->LevelReward = item;
            if (owned.count(i) != 0) unlock.push_back(item);
        }
        inventory->Unlock(unlock);
    }

    // The level must carry a reward, since LevelReward is dereferenced unchecked.
    const Engine::Texture2D* IconOf(int level) const { return levels[static_cast<std::size_t>(level)]->LevelReward->GetIcon(); }
    bool Shown() const { return holderObject->IsActiveSelf(); }
    // Whether the icon leaves its scale in any of the next frames.
    bool IconShakes(int frames) {
        // Steps through the full number of frames even after movement is seen, so the time that
        // passes does not depend on the result.
        bool moved = false;
        for (int f = 0; f < frames; ++f) {
            Step();
            moved = moved || icon->GetTransform()->GetLocalScale() != glm::vec3(1.0f);
        }
        return moved;
    }

    UnlockBarInventory* inventory = nullptr;
    std::vector<std::shared_ptr<Level>> levels;
    Engine::SceneObject* holderObject = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Image* icon = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    Engine::Text* text = nullptr;
    Ombrix::Corvel::UI::AnimatedCounter* counter = nullptr;
    Ombrix::Corvel::UI::ProgressBar* bar = nullptr;
    UnlockBar* ui = nullptr;

private:
    int made_ = 0;
};

TEST_F(ItemUnlockProgressionUITest, CreationHidesTheBar) { EXPECT_FALSE(Shown()); }

struct RefreshCase {
    const char* name;
    // Level indices; owned is a subset of rewards.
    std::set<int> rewards, owned;
    int lastCompleted;
    bool shown;
    // Set to -1 in hidden cases, where it is never used as an index.
    int next;           // level whose icon shows
    const char* label;  // the percentage
    float fill;
};

// The reward shown is the first unowned one at or after the last completed level, and progress
// runs from the reward before it, or from -1 if there is none. Rewards on 2 and 6 with 4 completed
// give (4 - 2) / (6 - 2) = 50%. With 2 completed and unowned, level 2 is itself the target: (2 +
// 1) / (2 + 1) = 100%. Once it is owned, the target moves to 6 and the count restarts at 0%.
TEST_F(ItemUnlockProgressionUITest, RefreshShowsTheWayToTheNextUnownedReward) {
    const RefreshCase cases[] = {
        {"halfway between rewards on 2 and 6", {2, 6}, {}, 4, true, 6, "50%", 0.5f},
        {"the earlier reward owned changes nothing", {2, 6}, {2}, 4, true, 6, "50%", 0.5f},
        {"no earlier reward counts from before level 0", {3}, {}, 1, true, 3, "50%", 0.5f},
        {"a reward level itself completed is reached", {2, 6}, {}, 2, true, 2, "100%", 1.0f},
        {"last completed the owned previous reward starts at 0", {2, 6}, {2}, 2, true, 6, "0%", 0.0f},
        {"level 0's reward owned from the start starts at 0", {0, 3}, {0}, -1, true, 3, "0%", 0.0f},
        {"a third of the way", {0, 3}, {0}, 1, true, 3, "33%", 1.0f / 3.0f},
        {"every reward owned hides", {2, 6}, {2, 6}, 4, false, -1, "", 0.0f},
        {"no reward ahead hides", {2}, {}, 5, false, -1, "", 0.0f},
        {"no rewards at all hides", {}, {}, 3, false, -1, "", 0.0f},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's rewards, which Rewards() would leave in place.
        for (auto& level : levels) level->LevelReward.reset();
        Rewards(c.rewards, c.owned);
        // Showing the bar and emptying the text first means a hidden bar or a label can't be left
        // over from the case before.
        bar->Show();
        text->text.clear();
        ui->Refresh(levels, c.lastCompleted, false);
        EXPECT_EQ(Shown(), c.shown);
        // Hidden cases have no icon to compare, and their next of -1 would index outside levels.
        if (!c.shown) continue;
        EXPECT_EQ(text->text, c.label);
        EXPECT_NEAR(fill->GetFillAmount(), c.fill, 1e-5f);
        EXPECT_EQ(icon->sprite.texture.Get(), IconOf(c.next));
        const bool reached = c.fill == 1.0f;
        EXPECT_EQ(icon->GetColor(), reached ? Engine::Color::White() : kGrey);
        EXPECT_EQ(particles->GetSceneObject()->IsActiveSelf(), reached);
    }
}

// The share is (last - previous) / (next - previous), held within 0 and 1: last 1 between 2 and 6
// gives -0.25, so 0, and last 9 gives 1.75, so 1.
TEST_F(ItemUnlockProgressionUITest, CompletionPercentStaysBetweenZeroAndOne) {
    struct Case {
        float last, previous, next, expected;
    } const cases[] = {
        {4, 2, 6, 0.5f}, {1, -1, 3, 0.5f}, {2, -1, 2, 1.0f},
        {1, 2, 6, 0.0f},   // the count's start one level before an owned previous reward
        {-1, 0, 3, 0.0f},  // fresh start with level 0's reward owned
        {-5, -1, 3, 0.0f}, // anything below -1 counts as -1
        {9, 2, 6, 1.0f},   // beyond the next reward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.last << " between " << c.previous << " and " << c.next);
        EXPECT_FLOAT_EQ(UnlockBar::GetCompletionPercent(c.last, c.previous, c.next), c.expected);
    }
}

// With 4 completed, the animation starts from level 3, (3 - 2) / 4 = 25%, and ends at (4 - 2) / 4
// = 50%.
TEST_F(ItemUnlockProgressionUITest, AnimatedRefreshCountsAndFillsFromTheLevelBefore) {
    Rewards({2, 6});
    ui->Refresh(levels, 4, true);
    EXPECT_TRUE(Shown());
    Step();
    EXPECT_EQ(text->text, "25%");
    // The wider tolerance leaves room for the fill to have moved during the first step.
    EXPECT_NEAR(fill->GetFillAmount(), 0.25f, 0.06f);
    EXPECT_EQ(icon->GetColor(), kGrey);
    Step(20);  // the bar's fill takes 0.5 s by default
    EXPECT_EQ(text->text, "50%");
    EXPECT_NEAR(fill->GetFillAmount(), 0.5f, 1e-5f);
    EXPECT_EQ(icon->GetColor(), kGrey);
    EXPECT_FALSE(particles->GetSceneObject()->IsActiveSelf());
}

// The level before is 1, which lies below the owned reward on 2; (1 - 2) / 4 would be negative, so
// both ends of the animation are 0.
TEST_F(ItemUnlockProgressionUITest, AnimatedRefreshFromAnOwnedPreviousRewardStartsAtZero) {
    Rewards({2, 6}, {2});
    ui->Refresh(levels, 2, true);
    Step();
    EXPECT_EQ(text->text, "0%");
    // Guards against the fill starting below zero.
    EXPECT_GE(fill->GetFillAmount(), 0.0f);
    Step(20);
    EXPECT_EQ(text->text, "0%");
    EXPECT_EQ(fill->GetFillAmount(), 0.0f);
}

// Nothing is owned, so the run goes from (1 + 1) / 3, about 67%, to 100%. Tint, sparkles and shake
// must wait for the end of the fill.
TEST_F(ItemUnlockProgressionUITest, ReachingTheRewardTintsShakesAndSparklesAtTheEnd) {
    Rewards({2, 6});
    ui->Refresh(levels, 2, true);
    Step();
    // On the way: still grey, no sparkles.
    EXPECT_EQ(icon->GetColor(), kGrey);
    EXPECT_FALSE(particles->GetSceneObject()->IsActiveSelf());
    // Twelve steps since Refresh, enough to finish the fill yet early enough to catch the shake in
    // the next six.
    Step(11);
    EXPECT_EQ(text->text, "100%");
    EXPECT_EQ(icon->GetColor(), Engine::Color::White());
    EXPECT_TRUE(particles->GetSceneObject()->IsActiveSelf());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(IconShakes(6));
    Step(20);
    EXPECT_EQ(icon->GetTransform()->GetLocalScale(), glm::vec3(1.0f));  // and ends at the icon's scale
}

// Without animation, label, tint and particles are checked before a step is taken; the shake needs
// frames to show.
TEST_F(ItemUnlockProgressionUITest, NonAnimatedRefreshAtTheRewardShakesAndSparklesAtOnce) {
    Rewards({3});
    ui->Refresh(levels, 3, false);
    EXPECT_EQ(text->text, "100%");
    EXPECT_EQ(icon->GetColor(), Engine::Color::White());
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_TRUE(IconShakes(6));
    // Back below the reward: grey again, sparkles off.
    ui->Refresh(levels, 1, false);
    EXPECT_EQ(icon->GetColor(), kGrey);
    EXPECT_FALSE(particles->GetSceneObject()->IsActiveSelf());
    EXPECT_EQ(text->text, "50%");
}

}  // namespace
