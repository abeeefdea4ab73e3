#pragma once
#include <cstdint>
#include <utility>
#include <vector>

// The tiles laid together: indices into the tile set's tile array.
struct EdgeMakingTileWave {
    std::vector<std::int32_t> TileIndexes;

    EdgeMakingTileWave() = default;
    explicit EdgeMakingTileWave(std::vector<std::int32_t> indexes) : TileIndexes(std::move(indexes)) {}
    bool operator==(const EdgeMakingTileWave&) const = default;
};
