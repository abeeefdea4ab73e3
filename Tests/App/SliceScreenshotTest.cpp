// Frames of the shipped slice rendered through SDL's offscreen driver: the lawn and the pool
// show where the main scene's camera puts them, soft rather than noisy, and the water rises in
// the pool.
#include <gtest/gtest.h>

#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <memory>
#include <string>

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

    // The mean colour of a box given like Share's.
    Pixel Mean(double x0, double y0, double x1, double y1) const {
        long long sum[3] = {0, 0, 0};
        long long total = 0;
        Share(x0, y0, x1, y1, [&](Pixel p) {
            sum[0] += p.r;
            sum[1] += p.g;
            sum[2] += p.b;
            ++total;
            return true;
        });
        if (total == 0) return {0, 0, 0};
        return {static_cast<int>(sum[0] / total), static_cast<int>(sum[1] / total), static_cast<int>(sum[2] / total)};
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

    // Neighbouring pairs (across and down) in a box whose colours differ by more than `step`
    // summed over the channels: each is a hard, unblended edge.
    int HardSteps(double x0, double y0, double x1, double y1, int step) const {
        int hard = 0;
        for (int y = static_cast<int>(y0 * height_); y + 1 < static_cast<int>(y1 * height_); ++y) {
            for (int x = static_cast<int>(x0 * width_); x + 1 < static_cast<int>(x1 * width_); ++x) {
                const unsigned char* p = pixels_.get() + (static_cast<std::size_t>(y) * width_ + x) * 3;
                const unsigned char* right = p + 3;
                const unsigned char* below = p + static_cast<std::size_t>(width_) * 3;
                for (const unsigned char* q : {right, below})
                    hard += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > step ? 1 : 0;
            }
        }
        return hard;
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

// The coins' and stars' golds, from their dark rims to their highlights.
// The overgrown lawn's yellow-green blade tips; mown stubs show their darker roots instead.
bool IsTallGrass(Pixel p) { return p.g > 150 && p.r > 95 && p.b < 110; }

bool IsGold(Pixel p) { return p.r > 170 && p.r >= p.g && p.b < 140; }
// The money counter's deep blue-green backdrop.
bool IsCounterBack(Pixel p) { return p.b > p.r + 40 && p.g > p.r + 30 && p.b < 170; }

class SliceScreenshot : public ::testing::Test {
protected:
    // The slice's first level from fresh saved data, played by the bot unless `bot` is false:
    // `when` is either "--frames N" (frames of 1/30 s) or "--screenshot-phase Phase:seconds".
    Image Shot(const std::string& when, bool bot = true) {
        const std::string file = testing::TempDir() + "lidoro-slice-" + std::to_string(getpid()) + "-" + std::to_string(++shots_) + ".png";
        std::filesystem::remove(file);
        RunResult r = RunLidoro(std::string("--fresh ") + (bot ? "--autoplay " : "") + "--fixed-step 0.0333333 " + when + " --screenshot " + file + " --content-dir " +
                                    LIDORO_SOURCE_DIR + "/Content",
                                "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
        EXPECT_EQ(r.exitCode, 0) << r.output;
        Image image(file);
        std::filesystem::remove(file);
        return image;
    }
    int shots_ = 0;
};

TEST_F(SliceScreenshot, LawnAroundThePoolThatIsDugThenFillsWithWater) {
    Image start = Shot("--frames 5");
    ASSERT_TRUE(start.Loaded());
    ASSERT_GT(start.Width(), 0);
    // The lawn in front of the camera, and the lawn still covering the pool.
    EXPECT_GT(start.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
    EXPECT_GT(start.Share(0.35, 0.45, 0.65, 0.53, IsGrass), 0.9);

    // Eight seconds into digging (the bot's opening takes the first five): earth where the
    // lawn was, no tile showing through it.
    Image dug = Shot("--screenshot-phase Digging:8");
    ASSERT_TRUE(dug.Loaded());
    EXPECT_GT(dug.Share(0.35, 0.45, 0.65, 0.53, IsDirt), start.Share(0.35, 0.45, 0.65, 0.53, IsDirt) + 0.2);
    EXPECT_LT(dug.Share(0.3, 0.44, 0.7, 0.56, IsTile), 0.02);
    EXPECT_GT(dug.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);

    // Dug out, the tiled pit fills: water over the pool; the garden is unchanged.
    Image filled = Shot("--screenshot-phase FullPool:0.5");
    ASSERT_TRUE(filled.Loaded());
    EXPECT_GT(filled.Share(0.4, 0.46, 0.6, 0.52, IsWater), 0.8);
    EXPECT_GT(filled.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
}

TEST_F(SliceScreenshot, TheMowerLeavesAShortStripInTheOvergrownLawn) {
    // The first level with a lawn to mow is the third: the bot plays the first two through.
    Image overgrown = Shot("--screenshot-phase GrassCutting:0.3");
    Image mown = Shot("--screenshot-phase GrassCutting:4");
    ASSERT_TRUE(overgrown.Loaded() && mown.Loaded());
    // Round the pool's place, where the bot's rows pass first.
    const double before = overgrown.Share(0.15, 0.46, 0.85, 0.54, IsTallGrass);
    const double after = mown.Share(0.15, 0.46, 0.85, 0.54, IsTallGrass);
    EXPECT_GT(before, 0.3);
    EXPECT_LT(after, before - 0.2) << before << " -> " << after;
    // Still a lawn: green, only shorter.
    EXPECT_GT(mown.Share(0.15, 0.46, 0.85, 0.54, IsGrass), 0.6);
}

// Its centre on the 540 x 960 screenshot window, in screen pixels with y up.
constexpr const char* kGearTap = R"({"steps": [{"wait": 10}, {"tap": [495, 915]}]})";

TEST_F(SliceScreenshot, TheGearOpensTheSettingsOverADimmedStreet) {
    const std::string script = testing::TempDir() + "lidoro-gear-" + std::to_string(getpid()) + ".json";
    {
        std::ofstream out(script);
        out << kGearTap;
    }
    Image plain = Shot("--frames 30", false);
    Image open = Shot("--frames 30 --input-script " + script, false);
    std::filesystem::remove(script);
    ASSERT_TRUE(plain.Loaded());
    ASSERT_TRUE(open.Loaded());
    // The dim background (black at 110/255) over the corners: grass and sky keep 145/255.
    const double keep = 1.0 - 110.0 / 255.0;
    for (const auto& box : {std::array<double, 4>{0.0, 0.9, 0.1, 1.0}, std::array<double, 4>{0.9, 0.9, 1.0, 1.0},
                            std::array<double, 4>{0.0, 0.0, 0.1, 0.03}}) {
        const Pixel before = plain.Mean(box[0], box[1], box[2], box[3]);
        const Pixel after = open.Mean(box[0], box[1], box[2], box[3]);
        EXPECT_NEAR(after.r, before.r * keep, 6) << box[0] << ", " << box[1];
        EXPECT_NEAR(after.g, before.g * keep, 6) << box[0] << ", " << box[1];
        EXPECT_NEAR(after.b, before.b * keep, 6) << box[0] << ", " << box[1];
    }
    // The middle shows the panel's own colour, between its rows.
    const Pixel panel = open.Mean(0.45, 0.485, 0.55, 0.495);
    EXPECT_NEAR(panel.r, 0xFD, 6);
    EXPECT_NEAR(panel.g, 0xFB, 6);
    EXPECT_NEAR(panel.b, 0xF6, 6);
}

// The lawn is lit and textured in soft gradients: mowing stripes and large patches, many
// shades that change by a step or two from pixel to pixel, not a flat colour and not noise.
TEST_F(SliceScreenshot, LawnIsSoftNotNoisy) {
    Image shot = Shot("--frames 5");
    ASSERT_TRUE(shot.Loaded());
    const Image::Softness lawn = shot.Soften(0.05, 0.75, 0.95, 0.97);
    EXPECT_GT(lawn.distinctColours, 150);
    EXPECT_LT(lawn.meanStep, 3.0);
}

// The white coping against the lawn is the frame's sharpest edge. Drawn with several samples a
// pixel its curves are blended; a weak phone's quality level draws the same frame with one sample,
// the reference with stairs along the rim.
TEST_F(SliceScreenshot, ThePoolRimHasNoStairEdges) {
    Image smooth = Shot("--screenshot-phase FullPool:0.5");
    Image stairs = Shot("--screenshot-phase FullPool:0.5 --device-memory 512");
    ASSERT_TRUE(smooth.Loaded() && stairs.Loaded());
    // The far rim with both its rounded corners, and the near one.
    const int stairSteps = stairs.HardSteps(0.0, 0.38, 1.0, 0.5, 300) + stairs.HardSteps(0.0, 0.7, 1.0, 0.82, 300);
    const int smoothSteps = smooth.HardSteps(0.0, 0.38, 1.0, 0.5, 300) + smooth.HardSteps(0.0, 0.7, 1.0, 0.82, 300);
    if (smoothSteps == stairSteps) GTEST_SKIP() << "the driver offers no multisampling";
    EXPECT_GT(stairSteps, 100) << "one sample a pixel: the rim is a hard edge";
    EXPECT_LT(smoothSteps * 2, stairSteps) << "multisampled, most of the rim's pixels are blends (" << smoothSteps << " hard steps against " << stairSteps << ")";
}

TEST_F(SliceScreenshot, TheTallyPanelShowsStarsAboveItsMiddleAndTheCounterTopLeft) {
    Image shown = Shot("--screenshot-phase Tally:2.8");
    ASSERT_TRUE(shown.Loaded());
    // The panel's own colour in the middle, between the stars and the reward.
    const Pixel panel = shown.Mean(0.45, 0.49, 0.55, 0.51);
    EXPECT_NEAR(panel.r, 0xFD, 6);
    EXPECT_NEAR(panel.g, 0xFB, 6);
    EXPECT_NEAR(panel.b, 0xF6, 6);
    // The middle star's gold above it; none on the street beside the panel.
    EXPECT_GT(shown.Share(0.47, 0.35, 0.53, 0.40, IsGold), 0.8);
    EXPECT_LT(shown.Share(0.0, 0.8, 1.0, 0.95, IsGold), 0.02);
    // The counter top-left: its coin on its backdrop.
    EXPECT_GT(shown.Share(0.06, 0.045, 0.11, 0.075, IsGold), 0.6);
    EXPECT_GT(shown.Share(0.2, 0.04, 0.3, 0.045, IsCounterBack), 0.8);
}

// The bot taps Claim as soon as it can; the coins then fly from the reward row to the counter's
// coin. Mid-flight they cover the stretch between the panel's stars and the counter, which shows
// none of their gold once they have landed (the confetti is over by then).
TEST_F(SliceScreenshot, ClaimedCoinsFlyFromThePanelToTheCounter) {
    Image flying = Shot("--screenshot-phase Tally:4.3");
    Image landed = Shot("--screenshot-phase Tally:4.7");
    ASSERT_TRUE(flying.Loaded() && landed.Loaded());
    // Left of the middle star and above the side star, below the counter.
    const double during = flying.Share(0.04, 0.12, 0.40, 0.34, IsGold);
    const double after = landed.Share(0.04, 0.12, 0.40, 0.34, IsGold);
    EXPECT_GT(during, after + 0.05) << during << " against " << after;
    // Landed, the panel's middle is its own colour again, as before the claim.
    const Pixel panel = landed.Mean(0.45, 0.49, 0.55, 0.51);
    EXPECT_NEAR(panel.r, 0xFD, 6);
    EXPECT_NEAR(panel.g, 0xFB, 6);
    EXPECT_NEAR(panel.b, 0xF6, 6);
}

}  // namespace
