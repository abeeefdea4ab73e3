#pragma once

// Which phases skip themselves in a level.
struct LidoroSkippablePhases {
    bool GrassCutting = false;
    bool Digging = false;
    bool Concrete = false;
    bool Decorations = false;
};
