#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "Scripts/Autoplay/AutoplayStrategy.h"

class SelectorButton;
class TileSelector;

// Tile laying as a person does it: taps the first owned tile, once taps a locked one when one
// is in view, drags the trowel over the floor in rows one cell apart (projected through the
// camera), passing again between the rows until confirm shows, then taps it.
class TileLayingStrategy : public AutoplayStrategy {
public:
    static constexpr const char* kConfirm = "Confirm";

    std::string Name() const override { return "TileLaying"; }
    void Step(AutoplayContext& context) override;

    // Screen points of rows across the floor's world box, one cell apart (shifted by `offset`
    // cells), each row sampled so the finger passes through every cell; alternate rows run the
    // other way. Points over a control are left out: a press there would not move the trowel.
    static std::vector<std::vector<glm::vec2>> FloorRows(AutoplayContext& context, int cells, float offset);

private:
    bool pickedTile_ = false;
    bool triedLocked_ = false;
    std::vector<std::vector<glm::vec2>> rows_;
    std::size_t nextRow_ = 0;
    int passes_ = 0;
    bool confirmed_ = false;
};
