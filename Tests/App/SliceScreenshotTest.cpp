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
#include <vector>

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

// Poured and set concrete: a pale grey with a hint of blue, unlike the earth's browns.
bool IsConcrete(Pixel p) { return p.r > 130 && std::abs(p.r - p.g) < 16 && p.b >= p.g - 6 && p.b - p.r < 40; }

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
    // A tap script in a temporary file, removed with the fixture.
    std::string Script(const std::string& json) {
        const std::string file = testing::TempDir() + "lidoro-script-" + std::to_string(getpid()) + "-" + std::to_string(++shots_) + ".json";
        std::ofstream(file) << json;
        scripts_.push_back(file);
        return file;
    }
    void TearDown() override {
        for (const std::string& file : scripts_) std::filesystem::remove(file);
    }
    // The garden as the first level's work starts, before anything is dug: a finger taps Tap to
    // start once the map's request is up, and the frame comes after the camera's blend back.
    Image FirstGarden() {
        return Shot("--input-script " + Script(kTapToStart) + " --screenshot-phase Digging:1.5", false);
    }
    // Tap to start under the request, on the 540 x 960 screenshot window (y up), after the
    // first level's truck has driven in.
    static constexpr const char* kTapToStart = R"({"steps": [{"wait": 140}, {"tap": [270, 110]}]})";
    int shots_ = 0;
    std::vector<std::string> scripts_;
};

TEST_F(SliceScreenshot, LawnAroundThePoolThatIsDugThenFillsWithWater) {
    Image start = FirstGarden();
    ASSERT_TRUE(start.Loaded());
    ASSERT_GT(start.Width(), 0);
    // The lawn in front of the camera, and the lawn still covering the pool.
    EXPECT_GT(start.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
    EXPECT_GT(start.Share(0.35, 0.45, 0.65, 0.53, IsGrass), 0.9);

    // Eight seconds into digging (the first is the camera's way back from the map): earth where
    // the lawn was, no tile showing through it.
    Image dug = Shot("--screenshot-phase Digging:8");
    ASSERT_TRUE(dug.Loaded());
    EXPECT_GT(dug.Share(0.35, 0.45, 0.65, 0.53, IsDirt), start.Share(0.35, 0.45, 0.65, 0.53, IsDirt) + 0.2);
    EXPECT_LT(dug.Share(0.3, 0.44, 0.7, 0.56, IsTile), 0.02);
    EXPECT_GT(dug.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);

    // Dug out, the tiled pit fills: water over the pool; the garden is unchanged.
    Image filled = Shot("--screenshot-phase FullPool:0.5");
    ASSERT_TRUE(filled.Loaded());
    EXPECT_GT(filled.Share(0.4, 0.54, 0.6, 0.62, IsWater), 0.8);
    EXPECT_GT(filled.Share(0.05, 0.85, 0.95, 0.97, IsGrass), 0.9);
}

// The first level pours concrete after digging: bare earth at first, grey patches spreading
// over the floor where the bot pours (the walls still earth), and floor and walls grey once
// the finishing fill has run, before the tiles go on.
TEST_F(SliceScreenshot, ConcreteSpreadsOverTheEarthFloorThenFloorAndWallsTurnGrey) {
    // The floor seen over the near rim, and the far wall above it.
    const std::array<double, 4> floor{0.3, 0.515, 0.68, 0.555}, wall{0.28, 0.44, 0.68, 0.49};
    const auto share = [](const Image& image, const std::array<double, 4>& box, bool (*match)(Pixel)) {
        return image.Share(box[0], box[1], box[2], box[3], match);
    };
    Image bare = Shot("--screenshot-phase Concrete:0.2");
    Image pouring = Shot("--screenshot-phase Concrete:4");
    Image set = Shot("--screenshot-phase TileLaying:1.8");
    ASSERT_TRUE(bare.Loaded() && pouring.Loaded() && set.Loaded());
    EXPECT_GT(share(bare, floor, IsDirt), 0.8);
    EXPECT_LT(share(bare, floor, IsConcrete), 0.05);

    const double poured = share(pouring, floor, IsConcrete);
    EXPECT_GT(poured, 0.2) << "no concrete where the bucket pours";
    EXPECT_GT(share(pouring, floor, IsDirt), 0.05) << "patches on the earth, not a floor filled at once (" << poured << " grey)";
    EXPECT_GT(share(pouring, wall, IsDirt), 0.8);

    EXPECT_GT(share(set, floor, IsConcrete), 0.8);
    EXPECT_GT(share(set, wall, IsConcrete), 0.8);
    EXPECT_LT(share(set, wall, IsDirt), 0.05);
}

TEST_F(SliceScreenshot, TheMowerLeavesAShortStripInTheOvergrownLawn) {
    // The first level with a lawn to mow is the third: the bot plays the first two through.
    // The camera comes back from the map in the phase's first second.
    Image overgrown = Shot("--screenshot-phase GrassCutting:1.3");
    Image mown = Shot("--screenshot-phase GrassCutting:7");
    ASSERT_TRUE(overgrown.Loaded() && mown.Loaded());
    // Round the pool's place, where the bot's rows pass first (each row runs from one screen edge to
    // the other, so the middle band is mown a few seconds in).
    const double before = overgrown.Share(0.15, 0.46, 0.85, 0.54, IsTallGrass);
    const double after = mown.Share(0.15, 0.46, 0.85, 0.54, IsTallGrass);
    EXPECT_GT(before, 0.3);
    EXPECT_LT(after, before - 0.2) << before << " -> " << after;
    // Still a lawn: green, only shorter.
    EXPECT_GT(mown.Share(0.15, 0.46, 0.85, 0.54, IsGrass), 0.6);
}

// The placed decorations' colours: the swim rings' pink, the loungers' aqua cushions and the
// umbrellas' yellow canopies (shaded or lit).
bool IsRingPink(Pixel p) { return p.r > 190 && p.g < 140 && p.b > 80 && p.b < 180; }
bool IsCushionAqua(Pixel p) { return p.b > 160 && p.g > 150 && p.r < 120 && p.b - p.g < 40; }
bool IsCanopyYellow(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }

TEST_F(SliceScreenshot, DecorationsStandRoundThePoolAfterDecorating) {
    // Before decorating nothing in the garden has these colours; on the tally's view afterwards
    // rings float in the pool, loungers line its near side and umbrellas stand beside it.
    Image before = Shot("--screenshot-phase FullPool:0.5");
    Image after = Shot("--screenshot-phase Tally:1.5");
    ASSERT_TRUE(before.Loaded() && after.Loaded());
    struct Look {
        const char* name;
        bool (*match)(Pixel);
        std::array<double, 4> where;  // on the tally's view
        double atLeast;
    } looks[] = {{"rings", IsRingPink, {0.3, 0.48, 0.7, 0.6}, 0.04},
                 {"loungers", IsCushionAqua, {0.3, 0.6, 0.92, 0.76}, 0.05},
                 {"umbrellas", IsCanopyYellow, {0.0, 0.28, 1.0, 0.7}, 0.02}};
    for (const Look& l : looks) {
        const double was = before.Share(0.0, 0.1, 1.0, 0.9, l.match);
        const double is = after.Share(l.where[0], l.where[1], l.where[2], l.where[3], l.match);
        EXPECT_LT(was, 0.01) << l.name;
        EXPECT_GT(is, l.atLeast) << l.name << " (" << was << " before)";
    }
    // The pool is still full of water under the rings.
    EXPECT_GT(after.Share(0.3, 0.48, 0.7, 0.6, IsWater), 0.15);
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
    Image shot = FirstGarden();
    ASSERT_TRUE(shot.Loaded());
    const Image::Softness lawn = shot.Soften(0.05, 0.75, 0.95, 0.97);
    EXPECT_GT(lawn.distinctColours, 150);
    EXPECT_LT(lawn.meanStep, 3.0);
}

// The pale stones against the lawn are the frame's sharpest edge. Drawn with several samples a
// pixel its curves are blended; a weak phone's quality level draws the same frame with one sample,
// the reference with stairs along the rim.
TEST_F(SliceScreenshot, ThePoolRimHasNoStairEdges) {
    // Sand stone against grass differs by about 240 over the channels; a stone's joint by 180.
    constexpr int kRimStep = 210;
    Image smooth = Shot("--screenshot-phase FullPool:0.5");
    Image stairs = Shot("--screenshot-phase FullPool:0.5 --device-memory 512");
    ASSERT_TRUE(smooth.Loaded() && stairs.Loaded());
    // The far rim with both its rounded corners, and the near one.
    const int stairSteps = stairs.HardSteps(0.0, 0.38, 1.0, 0.5, kRimStep) + stairs.HardSteps(0.0, 0.7, 1.0, 0.82, kRimStep);
    const int smoothSteps = smooth.HardSteps(0.0, 0.38, 1.0, 0.5, kRimStep) + smooth.HardSteps(0.0, 0.7, 1.0, 0.82, kRimStep);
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

// The first level's tile design (aqua mosaic) and the first owned edge style (sand stone).
bool IsAquaTile(Pixel p) { return p.b > p.r + 50 && p.g > p.r + 40 && p.b > 150; }
bool IsSandStone(Pixel p) { return p.r > 170 && p.g > 150 && p.b > 110 && p.r > p.b + 30 && p.g > p.b + 15 && p.r >= p.g; }
// The strip's pale backdrop over the lawn.
bool IsStripBack(Pixel p) { return p.r > 180 && p.g > 200 && p.b > 160; }

// A second into edge making: the floor shows the design the bot laid, and the style strip lies
// along the bottom of the screen, not over the pool.
TEST_F(SliceScreenshot, EdgeMakingShowsTheLaidFloorAndTheStripAtTheBottom) {
    Image shot = Shot("--screenshot-phase EdgeMaking:1");
    ASSERT_TRUE(shot.Loaded());
    EXPECT_GT(shot.Share(0.35, 0.515, 0.7, 0.555, IsAquaTile), 0.5);
    // Right of the buttons: the strip's backdrop in its band, lawn above it.
    EXPECT_GT(shot.Share(0.92, 0.72, 0.99, 0.81, IsStripBack), 0.8);
    EXPECT_LT(shot.Share(0.92, 0.3, 0.99, 0.66, IsStripBack), 0.05);
    EXPECT_GT(shot.Share(0.92, 0.6, 0.99, 0.66, IsGrass), 0.8);
}

// The rim is bare until a style is chosen; once filling starts the stones round it show the
// chosen style's colour.
TEST_F(SliceScreenshot, TheRimShowsTheChosenEdgeStyle) {
    Image tiling = Shot("--screenshot-phase TileLaying:1");
    Image filling = Shot("--screenshot-phase PoolFilling:1");
    ASSERT_TRUE(tiling.Loaded() && filling.Loaded());
    // The near rim, between the rounded corners: seen from the street while tiling, from the pool
    // camera (further up the screen) once filling.
    const double before = tiling.Share(0.15, 0.73, 0.75, 0.76, IsSandStone);
    const double after = filling.Share(0.15, 0.69, 0.75, 0.71, IsSandStone);
    EXPECT_LT(before, 0.1);
    EXPECT_GT(after, 0.6) << before << " -> " << after;
    // The far rim too.
    EXPECT_GT(filling.Share(0.2, 0.475, 0.75, 0.49, IsSandStone), 0.5);
}

// The map's asphalt, a little lighter in the distance.
bool IsRoad(Pixel p) { return p.b > p.r + 10 && p.b < 170 && std::abs(p.r - p.g) < 25 && p.r > 70; }
// The current level's marker: gold, against the next levels' pale ones and the green lawn.
bool IsCurrentMarker(Pixel p) { return p.r > 215 && p.g > 165 && p.g < 215 && p.b < 120; }
// A completed level's marker: a bluer green than the lawns round it.
bool IsCompletedMarker(Pixel p) { return p.r <= 112 && p.g > 185 && p.g < 212 && p.b >= 120 && p.b < 140; }

TEST_F(SliceScreenshot, TheMapShowsTheStreetTheCurrentMarkerAndTheRequest) {
    // Without a finger the first level's map waits with the request up once the truck is in.
    Image map = Shot("--screenshot-phase Saga:4", false);
    ASSERT_TRUE(map.Loaded());
    // The road runs up the middle of the screen, through the street's length.
    EXPECT_GT(map.Share(0.49, 0.1, 0.52, 0.4, IsRoad), 0.85);
    EXPECT_GT(map.Share(0.6, 0.1, 0.7, 0.4, IsGrass), 0.5) << "the park beside it";
    // The first level's marker beside the truck, and only there.
    EXPECT_GT(map.Share(0.41, 0.43, 0.45, 0.455, IsCurrentMarker), 0.8);
    EXPECT_LT(map.Share(0.4, 0.1, 0.46, 0.4, IsCurrentMarker), 0.02) << "the levels ahead are not current";
    // The request's panel, below its two pictures.
    const Pixel panel = map.Mean(0.3, 0.80, 0.7, 0.81);
    EXPECT_NEAR(panel.r, 0xFF, 6);
    EXPECT_NEAR(panel.g, 0xF7, 6);
    EXPECT_NEAR(panel.b, 0xE8, 6);
}

// The shop tab's light blue; the Pool tab's three icons, cheapest first: the red and white
// ring, the blue diving board, the yellow slide.
bool IsTabPanel(Pixel p) { return std::abs(p.r - 0xD5) < 8 && std::abs(p.g - 0xF0) < 8 && std::abs(p.b - 0xF7) < 8; }
bool IsRingRed(Pixel p) { return p.r > 200 && p.g < 110 && p.b < 110; }
bool IsBoardBlue(Pixel p) { return p.b > 190 && p.r < 90 && p.g > 120 && p.g < 180; }
bool IsSlideYellow(Pixel p) { return p.r > 220 && p.g > 170 && p.b < 100; }

TEST_F(SliceScreenshot, TheShopOpensFromTheSecondMapWithItsTabAndItemIcons) {
    // The first level played through by the bot on saved data, then the second level's map with
    // a finger on the shop button (bottom right) once the request is up.
    const std::string data = testing::TempDir() + "lidoro-shop-" + std::to_string(getpid());
    std::filesystem::remove_all(data);
    const std::string content = std::string(" --content-dir ") + LIDORO_SOURCE_DIR + "/Content";
    RunResult first = RunLidoro("--headless --autoplay --autoplay-levels 1 --fixed-step 0.0333333 --data-dir " + data + content);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const std::string file = testing::TempDir() + "lidoro-shop-" + std::to_string(getpid()) + ".png";
    // The second map alone: the first level's marker done below the truck, the second current.
    RunResult plain = RunLidoro("--fixed-step 0.0333333 --data-dir " + data + " --screenshot-phase Saga:4 --screenshot " + file + content,
                                "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    {
        Image map(file);
        std::filesystem::remove(file);
        ASSERT_TRUE(map.Loaded());
        EXPECT_GT(map.Share(0.41, 0.55, 0.45, 0.565, IsCompletedMarker), 0.8);
        EXPECT_GT(map.Share(0.41, 0.43, 0.45, 0.455, IsCurrentMarker), 0.8);
        EXPECT_LT(map.Share(0.41, 0.43, 0.45, 0.455, IsCompletedMarker), 0.02);
    }
    RunResult r = RunLidoro("--fixed-step 0.0333333 --data-dir " + data + " --input-script " +
                                Script(R"({"steps": [{"wait": 75}, {"tap": [480, 215]}]})") + " --screenshot-phase Saga:6 --screenshot " + file +
                                content,
                            "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null");
    std::filesystem::remove_all(data);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Image shop(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(shop.Loaded());
    EXPECT_GT(shop.Share(0.1, 0.78, 0.9, 0.92, IsTabPanel), 0.95);
    EXPECT_GT(shop.Share(0.12, 0.58, 0.3, 0.7, IsRingRed), 0.08);
    EXPECT_GT(shop.Share(0.41, 0.58, 0.59, 0.7, IsBoardBlue), 0.03);
    EXPECT_GT(shop.Share(0.7, 0.58, 0.88, 0.7, IsSlideYellow), 0.05);
    // The showroom's lawn above the shop's panel, seen through the shop's faint veil.
    EXPECT_GT(shop.Share(0.05, 0.2, 0.95, 0.4, IsGrass), 0.3);
}

// The bot taps Claim as soon as it can; the coins then fly from the reward row to the counter's
// coin. Mid-flight they cover the stretch between the panel's stars and the counter, which shows
// none of their gold once they have landed (the confetti is over by then).
TEST_F(SliceScreenshot, ClaimedCoinsFlyFromThePanelToTheCounter) {
    Image flying = Shot("--screenshot-phase Tally:4.5");
    Image landed = Shot("--screenshot-phase Tally:4.9");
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
