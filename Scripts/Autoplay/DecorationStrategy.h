#pragma once
#include <set>
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Autoplay/AutoplayStrategy.h"

class DecorationAsset;
class DecorationSelector;
class DecorationTabs;
class DecorationTool;

// Decorating as a person does it: taps a decoration in the showing tab's strip, waits for the
// camera to settle on the ghosts, drags across the ghosts it can see, and picks the next
// decoration (or the other tab) when none is left. Once in a run, after a seeded number of
// placements, it taps erase and touches one placed decoration. Taps confirm once it shows.
class DecorationStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kConfirm = "Confirm";
    static constexpr const char* kErase = "Reset";
    static constexpr const char* kPoolTab = "PoolTab";
    static constexpr const char* kYardTab = "YardTab";

    std::string Name() const override { return "Decoration"; }
    void Step(AutoplayContext& context) override;

    // Screen points of the shown (active) ghosts, left to right, leaving out those behind the
    // camera, off the screen or under a control.
    static std::vector<glm::vec2> GhostPoints(AutoplayContext& context, const std::vector<DecorationAsset*>& ghosts);

private:
    bool PickDecoration(AutoplayContext& context, DecorationTabs& tabs);

    bool started_ = false;
    int eraseAfter_ = 0;
    bool erased_ = false;
    bool confirmed_ = false;
    // Items whose ghosts were all used (or never reached), by item object.
    std::set<const void*> spent_;
    const void* current_ = nullptr;
    int misses_ = 0;
    std::size_t placedBeforeDrag_ = 0;
    bool dragged_ = false;
    int tabSwitches_ = 0;
};
