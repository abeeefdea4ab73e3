#pragma once
// A finger that scrubs a screen box for the whole of a run, as an input script file, so a
// headless or screenshot run digs its pits: rows across the box, lifted and pressed again every
// `strokeFrames` frames.
#include <fstream>
#include <string>

namespace AppTests {

inline void WriteScrubScript(const std::string& file, float x0, float y0, float x1, float y1, int totalFrames, int strokeFrames = 120) {
    std::ofstream out(file);
    out << "{\"steps\": [";
    const int rows = 4;
    bool first = true;
    for (int done = 0; done < totalFrames; done += strokeFrames + 2) {
        if (!first) out << ",";
        first = false;
        out << "{\"press\": [" << x0 << ", " << y0 << "]}, {\"drag\": [";
        for (int r = 0; r < rows; ++r) {
            const float y = y0 + (y1 - y0) * static_cast<float>(r) / (rows - 1);
            const float a = r % 2 == 0 ? x0 : x1, b = r % 2 == 0 ? x1 : x0;
            out << (r ? ", " : "") << "[" << a << ", " << y << "], [" << b << ", " << y << "]";
        }
        out << "], \"frames\": " << strokeFrames << "}, {\"release\": true}";
    }
    out << "]}\n";
}

}  // namespace AppTests
