/*
 * Turns the command line into an Options value, or into one error message, and holds the help
 * text. Arguments are read from left to right; each option checks its own value at once, and a
 * repeated option that takes a value overwrites the earlier one. Rules that involve two options
 * wait until the loop is done, so the order on the command line does not matter to them. The first
 * problem ends the parse, and the caller has to look at the error before it uses the options.
 */
#include "App/Options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "Engine/Threading/WorkerPool.h"

#include "Engine/Device/LocalClock.h"

namespace App {
namespace {

// The whole text must be a number: "12x" stops at the x and is refused, and so are an empty
// string, a leading space or plus sign, and a value too large for long long.
bool ParseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool ParseDouble(const std::string& s, double& out) {
    // On an empty string strtod consumes nothing and leaves its end pointer at the start, which is
    // also the end of the text, so the test below would accept it as 0.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan", and turns "1e999" into infinity; isfinite refuses them,
    // so range checks in the parser need not think of them.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

// Printed to standard output for --help and to standard error after a bad command line. The
// defaults named here are plain text, so a changed default in Options, such as the 540x960 window,
// has to be changed here too.
std::string UsageText() {
    return "usage: lidoro [options]\n"
           "  --headless          run without a window at a fixed step\n"
           "  --frames N          stop after N frames\n"
           "  --seconds S         stop after S seconds of game time\n"
           "  --fixed-step DT     seconds per frame (default 1/60 headless; windows follow the clock)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --log-level LEVEL   debug, info, warning, error or off (default info)\n"
           "  --screenshot FILE   render the last frame offscreen and write it as PNG\n"
           "  --data-dir DIR      keep saved data in DIR (default $XDG_DATA_HOME/lidoro\n"
           "                      or ~/.local/share/lidoro)\n"
           "  --fresh             start with no saved data, in a temporary folder removed on exit\n"
           "  --check-content     load every content file, print every problem, exit 1 if any\n"
           "  --content-dir DIR   read content from DIR (default the shipped Content folder)\n"
           "  --author-edge-tiles TEMPLATE\n"
           "                      prepare a pool template's edge tiles (each tile's base place and\n"
           "                      scale, the laying waves from the tiles' places) and write the\n"
           "                      template back, then exit; TEMPLATE is a path under\n"
           "                      Content/Resources such as Models/PoolRound/PoolRound\n"
           "  --author-decoration-bounds\n"
           "                      compute each decoration's LocalBounds from the template its\n"
           "                      DecorationAsset addresses and write the decorations back, then exit\n"
           "  --output FILE       with --author-edge-tiles: write there instead of over TEMPLATE;\n"
           "                      with --author-decoration-bounds: a folder to write the\n"
           "                      decorations into, under their paths in Content/Resources\n"
           "  --input-script FILE replay scripted touches from FILE (JSON), for example\n"
           "                      {\"steps\": [{\"tap\": [360, 900]}, {\"wait\": 30}]}\n"
           "                      (screen pixels, y up, one frame per step; the README lists\n"
           "                      every kind of step)\n"
           "  --device-memory MB  play a device with MB megabytes of memory\n"
           "  --device-screen WxH play a device with a W x H pixel screen\n"
           "  --worker-threads N  threads for the engine's parallel passes, 1 for none\n"
           "                      (default: the CPUs the process may run on, at most 8)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"\n"
           "                      start the local clock at that time (it runs on from there)\n"
           "  --open-notification ID\n"
           "                      open the game as if from the shown notification ID\n"
           "  --autoplay          let the bot play with a player's taps (seeded by --seed)\n"
           "  --autoplay-timeout S  fail (exit 3) when a phase takes longer than S seconds (default 120)\n"
           "  --autoplay-levels N stop (exit 0) once N levels have been played to their end\n"
           "  --record FILE       write every input event of the run, with the seed, the fixed\n"
           "                      step, the content's hash and the program's version, to FILE\n"
           "  --replay FILE       play a recorded run's input instead of the device or the bot, at\n"
           "                      its seed and fixed step, and stop where the recording ends\n"
           "  --memory-every N    log resident memory and the live objects, routines, tweens and\n"
           "                      pooled textures every N completed levels (soaks)\n"
           "  --state-hash        print the game state's hash at each level end and at exit\n"
           "  --screenshot-phase NAME[:S]  with --screenshot: the frame S seconds (default 1) after\n"
           "                      phase NAME first becomes current, then exit\n"
           "  --fps N             hold the window to N frames per second when the display\n"
           "                      does not (default: the device's target rate; 0 unpaced)\n"
           "  --window WxH        window size in points (default 540x960)\n"
           "  --help              show this text\n"
           "F1 in the window shows the debug overlay.\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult r;
    // Stores the message and returns a copy of the result, so a branch can report and leave in one
    // statement. Options read before the problem stay filled in the copy.
    auto fail = [&r](std::string message) {
        r.error = std::move(message);
        return r;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the current option's value and moves the loop index past it,
        // so it is not read again as an option. It takes that argument whatever it looks like,
        // which lets "--open-notification -5" work; in "--frames --headless" the number check
        // refuses the word.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            r.options.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still gives an error
            // instead of the help text.
            r.options.help = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return fail("--frames needs a number of frames");
            // Zero is allowed: the run loop tests its stop condition before it steps, so the scene
            // loads but no frame is played.
            if (!ParseInt(v, n) || n < 0) return fail("--frames: '" + v + "' is not a whole number of frames");
            r.options.frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return fail("--seconds needs a number of seconds");
            if (!ParseDouble(v, s) || s < 0) return fail("--seconds: '" + v + "' is not a number of seconds");
            r.options.seconds = s;
        } else if (a == "--fixed-step") {
            double s = 0;
            if (!value(v)) return fail("--fixed-step needs seconds per frame");
            // Zero is refused because game time would not advance; exactly 1 second is still
            // accepted.
            if (!ParseDouble(v, s) || s <= 0 || s > 1) return fail("--fixed-step: '" + v + "' is not a step between 0 and 1 second");
            r.options.fixedStep = s;
            // Kept apart from the step itself, because an explicit 1/60 looks the same as the
            // default. In a windowed run this flag is what switches from the clock to fixed steps.
            r.options.fixedStepGiven = true;
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return fail("--seed needs a number");
            // The number is read as signed, so the largest seed is 9223372036854775807 and the
            // cast below cannot change its value.
            if (!ParseInt(v, n) || n < 0) return fail("--seed: '" + v + "' is not a non-negative whole number");
            r.options.seed = static_cast<unsigned long long>(n);
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            // The file is always PNG: a .jpg name would hold PNG bytes.
            const std::string ext = std::filesystem::path(v).extension().string();
            // Only these two spellings pass; "shot.Png" is refused.
            if (ext != ".png" && ext != ".PNG") return fail("--screenshot: '" + v + "' must end in .png (screenshots are PNG)");
            r.options.screenshotPath = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            r.options.dataDir = v;
        } else if (a == "--content-dir") {
            if (!value(v) || v.empty()) return fail("--content-dir needs a folder");
            r.options.contentDir = v;
        } else if (a == "--input-script") {
            if (!value(v) || v.empty()) return fail("--input-script needs a file name");
            r.options.inputScriptPath = v;
        } else if (a == "--fps") {
            long long n = 0;
            if (!value(v)) return fail("--fps needs a number of frames per second");
            // The default of -1, meaning the device's own rate, cannot be typed; it is chosen by
            // leaving the option out.
            if (!ParseInt(v, n) || n < 0 || n > 1000) return fail("--fps: '" + v + "' is not a frame rate between 0 and 1000");
            r.options.fps = static_cast<int>(n);
        } else if (a == "--window") {
            if (!value(v)) return fail("--window needs a size such as 540x960");
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which ParseInt refuses. The range check also makes sure both numbers fit
            // the int fields below.
            const std::size_t x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w < 64 || h < 64 ||
                w > 16384 || h > 16384)
                return fail("--window: '" + v + "' is not a size such as 540x960 (64 to 16384 points each way)");
            r.options.windowWidth = static_cast<int>(w);
            r.options.windowHeight = static_cast<int>(h);
        } else if (a == "--fresh") {
            r.options.fresh = true;
        } else if (a == "--log-level") {
            if (!value(v)) return fail("--log-level needs debug, info, warning, error or off");
            // The level is written straight into the options by the parser, so there is nothing to
            // store afterwards.
            if (!Engine::ParseLogLevel(v, r.options.logLevel)) return fail("--log-level: '" + v + "' is not debug, info, warning, error or off");
        } else if (a == "--device-memory") {
            long long n = 0;
            if (!value(v)) return fail("--device-memory needs megabytes");
            // The shift is done before the comparison, so the largest accepted value is 16777216,
            // which fits an int.
            if (!ParseInt(v, n) || n <= 0 || n > 1 << 24) return fail("--device-memory: '" + v + "' is not a positive number of megabytes");
            r.options.deviceMemoryMB = static_cast<int>(n);
        } else if (a == "--device-screen") {
            if (!value(v)) return fail("--device-screen needs WxH");
            const std::size_t x = v.find('x');
            long long w = 0, h = 0;
            // Split in the same way as --window, but each side may be anything from 1 to 65536
            // pixels.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), w) || !ParseInt(v.substr(x + 1), h) || w <= 0 || h <= 0 ||
                w > 65536 || h > 65536) {
                return fail("--device-screen: '" + v + "' is not WxH in pixels, such as 720x1280");
            }
            // Width and height are set together; the run tests only the width before it reads
            // both.
            r.options.deviceScreenWidth = static_cast<int>(w);
            r.options.deviceScreenHeight = static_cast<int>(h);
        } else if (a == "--worker-threads") {
            long long n = 0;
            if (!value(v)) return fail("--worker-threads needs a number of threads");
            // Zero is refused here because in the options it stands for "not given" and selects
            // the default thread count.
            if (!ParseInt(v, n) || n < 1 || n > Engine::WorkerPool::kMaxThreads)
                return fail("--worker-threads: '" + v + "' is not a number of threads from 1 to " +
                            std::to_string(Engine::WorkerPool::kMaxThreads));
            r.options.workerThreads = static_cast<int>(n);
        } else if (a == "--autoplay") {
            r.options.autoplay = true;
        } else if (a == "--autoplay-timeout") {
            double s = 0;
            if (!value(v)) return fail("--autoplay-timeout needs a number of seconds");
            // Unlike --seconds, zero is not allowed.
            if (!ParseDouble(v, s) || s <= 0) return fail("--autoplay-timeout: '" + v + "' is not a positive number of seconds");
            r.options.autoplayTimeout = s;
        } else if (a == "--autoplay-levels") {
            long long n = 0;
            if (!value(v)) return fail("--autoplay-levels needs a number of levels");
            // The count starts at 1 because the run compares it only when the number of completed
            // levels changes.
            if (!ParseInt(v, n) || n < 1 || n > 1000000) return fail("--autoplay-levels: '" + v + "' is not a number of levels from 1 to 1000000");
            r.options.autoplayLevels = static_cast<int>(n);
        } else if (a == "--record") {
            if (!value(v) || v.empty()) return fail("--record needs a file name");
            r.options.recordPath = v;
        } else if (a == "--replay") {
            if (!value(v) || v.empty()) return fail("--replay needs a file name");
            r.options.replayPath = v;
        } else if (a == "--memory-every") {
            long long n = 0;
            if (!value(v)) return fail("--memory-every needs a number of levels");
            // Zero stays reserved for "off". With 5, the run logs after levels 5, 10, 15 and so
            // on.
            if (!ParseInt(v, n) || n < 1 || n > 1000000) return fail("--memory-every: '" + v + "' is not a number of levels from 1 to 1000000");
            r.options.memoryEvery = static_cast<int>(n);
        } else if (a == "--state-hash") {
            r.options.stateHash = true;
        } else if (a == "--screenshot-phase") {
            if (!value(v) || v.empty()) return fail("--screenshot-phase needs a phase name, optionally with :seconds");
            // The last colon splits, so a name may contain colons itself: "A:B:2" means phase
            // "A:B" after 2 seconds. Without a colon, rfind returns npos and substr takes the
            // whole text as the name.
            const std::size_t colon = v.rfind(':');
            r.options.screenshotPhase = v.substr(0, colon);
            if (colon != std::string::npos) {
                double s = 0;
                // A colon with nothing after it is an error too, because ParseDouble refuses empty
                // text; leave out the colon to get the default delay.
                if (!ParseDouble(v.substr(colon + 1), s) || s < 0)
                    return fail("--screenshot-phase: '" + v.substr(colon + 1) + "' is not a number of seconds");
                r.options.screenshotPhaseDelay = s;
            }
            // A value such as ":2" is not empty as a whole, so the missing name shows only after
            // the split.
            if (r.options.screenshotPhase.empty()) return fail("--screenshot-phase needs a phase name");
        } else if (a == "--check-content") {
            r.options.checkContent = true;
        } else if (a == "--author-edge-tiles") {
            // Only the presence of a name is checked here; whether it is a template is found out
            // when the authoring step loads it.
            if (!value(v) || v.empty()) return fail("--author-edge-tiles needs a pool template such as Models/PoolRound/PoolRound");
            r.options.authorEdgeTiles = v;
        } else if (a == "--author-decoration-bounds") {
            r.options.authorDecorationBounds = true;
        } else if (a == "--output") {
            if (!value(v) || v.empty()) return fail("--output needs a file name");
            // Kept as plain text, since it names a file for one authoring option and a folder for
            // the other.
            r.options.outputPath = v;
        } else if (a == "--clock") {
            if (!value(v)) return fail("--clock needs a time \"YYYY-MM-DD HH:MM:SS\"");
            // Parsed only to check it; the text is stored and the run parses it again, using that
            // result without a test. A text that fails must therefore never get past this line.
            if (!Engine::LocalClock::Parse(v)) return fail("--clock: '" + v + "' is not a time \"YYYY-MM-DD HH:MM:SS\"");
            r.options.clock = v;
        } else if (a == "--open-notification") {
            long long n = 0;
            if (!value(v)) return fail("--open-notification needs a notification id");
            // Negative ids are valid, so the check covers the full range of a 32-bit int and not
            // just its upper end.
            if (!ParseInt(v, n) || n < INT32_MIN || n > INT32_MAX) return fail("--open-notification: '" + v + "' is not a notification id");
            r.options.openNotification = static_cast<int>(n);
        } else {
            // There are no positional arguments, so a stray file name ends up here as well.
            return fail("unknown option '" + a + "'");
        }
    }
    // The two options choose the data folder in opposite ways: a temporary one that is removed on
    // exit, or a named one that stays.
    if (r.options.fresh && !r.options.dataDir.empty()) return fail("--fresh and --data-dir cannot be used together");
    if (r.options.autoplay && !r.options.inputScriptPath.empty()) return fail("--autoplay and --input-script cannot be used together");
    // A replay brings its own input, seed and step, so no second source of touches may run beside
    // it.
    if (!r.options.replayPath.empty() && (r.options.autoplay || !r.options.inputScriptPath.empty()))
        return fail("--replay cannot be used with --autoplay or --input-script");
    if (!r.options.replayPath.empty() && !r.options.recordPath.empty()) return fail("--replay and --record cannot be used together");
    // The run takes a phase screenshot through the window and the presenter, and a headless run
    // creates those only when a screenshot path is set. This rule guarantees that they exist by
    // then.
    if (!r.options.screenshotPhase.empty() && r.options.screenshotPath.empty()) return fail("--screenshot-phase needs --screenshot FILE");
    // Refused rather than ignored, so that nobody expects a file from a normal run.
    if (!r.options.outputPath.empty() && r.options.authorEdgeTiles.empty() && !r.options.authorDecorationBounds)
        return fail("--output needs --author-edge-tiles TEMPLATE or --author-decoration-bounds");
    // The program runs one authoring step and exits, and it looks at the edge tiles first, so the
    // decorations would be skipped without a word.
    if (r.options.authorDecorationBounds && !r.options.authorEdgeTiles.empty())
        return fail("--author-edge-tiles and --author-decoration-bounds cannot be used together");
    return r;
}

}  // namespace App
