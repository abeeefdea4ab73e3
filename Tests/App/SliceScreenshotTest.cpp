// Frames of the shipped slice rendered through SDL's offscreen driver: the lawn and the pool
// show where the main scene's camera puts them, soft rather than noisy, and the water rises in
// the pool.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <memory>
#include <string>

#include "Tests/App/DiggingScript.h"
#include "Tests/App/RunLidoro.h"

namespace {

using AppTests::RunLidoro;
using AppTests::RunResult;

struct Pixel {
    int r, g, b;
};

class Image {
public:
    explicit Image(const std::string& file) {
        int channels = 0;
        pixels_.reset(stbi_load(file.c_str(), &width_, &height_, &channels, 3));
    }
    bool Loaded() const { return pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The share of pixels in a box given in fractions of the image (top-left origin) that match.
    double Share(double x0, double y0, double x1, double y1, const std::function<bool(Pixel)>& match) const {
        int hits = 0, total = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
                const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
                hits += match({p[0], p[1], p[2]}) ? 1 : 0;
                ++total;
            }
        }
        return total == 0 ? 0.0 : static_cast<double>(hits) / total;
    }

    struct Softness {
        int distinctColours;
        double meanStep;  // mean difference of neighbouring pixels, summed over the channels
    };
    // How a box is coloured: many colours that change little from pixel to pixel are soft
    // gradients; few colours are flat bands, large steps are noise.
    Softness Soften(double x0, double y0, double x1, double y1) const {
        std::set<int> colours;
        long long steps = 0, pairs = 0;
        for (int y = static_cast<int>(y0 * height_); y < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x < static_cast<int>(x1 * width_); ++x) {
                const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
                colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
                if (x + 1 < static_cast<int>(x1 * width_)) {
                    steps += std::abs(p[0] - p[3]) + std::abs(p[1] - p[4]) + std::abs(p[2] - p[5]);
                    ++pairs;
                }
            }
        }
        return {static_cast<int>(colours.size()), pairs == 0 ? 0.0 : static_cast<double>(steps) / static_cast<double>(pairs)};
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> pixels_;
    int width_ = 0, height_ = 0;
};

bool IsGrass(Pixel p) { return p.g > p.r + 40 && p.g > p.b + 40; }
// Pale pool tiles and grout.
bool IsTile(Pixel p) { return p.r > 110 && p.g > 110 && p.b > 110 && std::abs(p.r - p.b) < 40; }
bool IsWater(Pixel p) { return p.b > p.r + 100 && p.b > 180; }
// Dug earth: brown, red over green over blue.
bool IsDirt(Pixel p) { return p.r > p.g && p.g > p.b && p.r > p.b + 30 && p.r < 200; }

class SliceScreenshot : public ::testing::Test {
protected:
    // The slice's first level from fresh saved data, `frames` frames of 1/30 s in; with `dig`, a
    // finger scrubs the pool from the start.
    Image Shot(int frames, bool dig) {
        const std::string stem = testing::TempDir() + "lidoro-slice-" + std::to_string(getpid()) + "-" + std::to_string(frames);
        const std::string file = stem + ".png", script = stem + ".json";
        std::filesystem::remove(file);
        std::string input;
        if (dig) {
            // The pool in the offscreen window's 540 x 960 view (y up).
            AppTests::WriteScrubScript(script, 130.0f, 410.0f, 410.0f, 550.0f, frames);
            input = " --input-script " + script;
        }
        RunResult r = RunLidoro("--fresh --fixed-step 0.0333333 --frames " + std::to_string(frames) + input + " --screenshot " + file +
                                    " --content-dir " + LIDORO_SOURCE_DIR + "/Content",
                                "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Image image(file);
        std::filesystem::remove(file);
        std::filesystem::remove(script);
        return image;
    }
};

TEST_F(SliceScreenshot, LawnAroundThePoolThatIsDugThenFillsWithWater) {
    Image start = Shot(5, false);
    ASSERT_TRUE(start.Loaded());
    ASSERT_GT(start.Width(), 0);
    // The lawn in front of the camera, and the lawn still covering the pool.
    EXPECT_GT(start.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
    EXPECT_GT(start.Share(0.35, 0.45, 0.65, 0.53, IsGrass), 0.9);

    // A few seconds of digging: earth where the lawn was, no tile showing through it.
    Image dug = Shot(200, true);
    ASSERT_TRUE(dug.Loaded());
    EXPECT_GT(dug.Share(0.35, 0.45, 0.65, 0.53, IsDirt), start.Share(0.35, 0.45, 0.65, 0.53, IsDirt) + 0.2);
    EXPECT_LT(dug.Share(0.3, 0.44, 0.7, 0.56, IsTile), 0.02);
    EXPECT_GT(dug.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);

    // Dug out, the tiled pit fills: water over the pool; the garden is unchanged.
    Image filled = Shot(450, true);
    ASSERT_TRUE(filled.Loaded());
    EXPECT_GT(filled.Share(0.4, 0.46, 0.6, 0.52, IsWater), 0.8);
    EXPECT_GT(filled.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
}

// The lawn is lit and textured in soft gradients: mowing stripes and large patches, many
// shades that change by a step or two from pixel to pixel, not a flat colour and not noise.
TEST_F(SliceScreenshot, LawnIsSoftNotNoisy) {
    Image shot = Shot(5, false);
    ASSERT_TRUE(shot.Loaded());
    const Image::Softness lawn = shot.Soften(0.05, 0.75, 0.95, 0.97);
    EXPECT_GT(lawn.distinctColours, 150);
    EXPECT_LT(lawn.meanStep, 3.0);
}

}  // namespace
