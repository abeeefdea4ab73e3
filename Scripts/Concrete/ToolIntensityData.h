#pragma once

// Sizes and strengths of what one poured drop adds to the fluid, passed on as they are.
struct ToolIntensityData {
    float PaintRadius = 0.0f;
    float PaintStrength = 0.0f;
    float ImpulseRadius = 0.0f;
    float ImpulseStrength = 0.0f;
};
