/*
 * Reads the command line and drives the Director, either offscreen to a PNG or in a window. Both
 * ways set the frame size first, then call start, then step the Director with beforeTick ahead of
 * each step. In the window, a pass of the loop delivers input, runs the ticks that are due, and
 * compares the scene's signature with the one last shown to decide whether to draw. The
 * mustPresent flag, shared with the window callbacks, forces a draw whatever the signature says.
 */
#include "engine/render/GameLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/render/FixedStep.h"
#include "engine/render/FrameSignature.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextInput.h"

namespace eng {

namespace {
// Succeeds only if the whole text is one number: "12" passes, while "12px", " 12", "+12" and an
// empty text fail. A value too large for T fails as well.
template <class T>
bool number(std::string_view text, T& out) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

constexpr int MAX_SIDE = 8192;

// Reads back what the window's renderer drew (before it is presented) into a PNG.
void saveWindow(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // The checks run left to right, so nothing is read into a surface that could not be created
    // and no file is written from a failed read.
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
        IMG_SavePNG(s, path.c_str()) == 0) {
        log("bubble: saved the window ({} x {}) to {}", w, h, path);
    } else {
        log("bubble: cannot save the window to {}: {}", path, SDL_GetError());
    }
    SDL_FreeSurface(s);
}
}  // namespace

// Stops at the first malformed value; options read before it stay set in out. Without a rest list,
// unknown arguments are dropped.
Status parseLoopOptions(int argc, char** argv, LoopOptions& out, std::vector<std::string>* rest) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. At the end of the line it returns false and leaves v alone.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--window") {
            const auto x = value(v) ? v.find('x') : std::string_view::npos;
            int w = 0, h = 0;
            // For "540x960" x is 3, giving "540" and "960". The npos test must come first, since
            // the substr calls rely on a found 'x'. A second 'x', as in "1x2x3", fails because
            // "2x3" is not a number.
            if (x == std::string_view::npos || !number(v.substr(0, x), w) || !number(v.substr(x + 1), h) || w <= 0 ||
                h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
                return Status::failure("--window wants WIDTHxHEIGHT in pixels, e.g. 540x960");
            out.window.width = w;
            out.window.height = h;
        } else if (arg == "--scale") {
            float s = 0;
            // The range is written as a negated test so that "nan", which from_chars accepts for a
            // float, is refused: every comparison with it is false.
            if (!value(v) || !number(v, s) || !(s > 0.05f && s <= 4.0f))
                return Status::failure("--scale wants a number between 0.05 and 4, e.g. 0.75");
            out.window.scale = s;
        } else if (arg == "--no-vsync") {
            out.window.vsync = false;
        } else if (arg == "--font") {
            if (!value(v)) return Status::failure("--font wants a font file");
            out.font = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return Status::failure("--screenshot wants a PNG file name");
            out.screenshot = v;
        } else if (arg == "--window-shot") {
            if (!value(v) || v.empty()) return Status::failure("--window-shot wants a PNG file name");
            out.windowShot = v;
        } else if (arg == "--ticks") {
            int n = 0;
            if (!value(v) || !number(v, n) || n < 0 || n > 1000000)
                return Status::failure("--ticks wants a whole number of ticks (0 to 1000000)");
            out.ticks = n;
        } else if (rest) {
            rest->emplace_back(arg);
        }
    }
    return Status::success();
}

// The returned function keeps references, so the Director and the assets must outlive it. Scene
// and frame size are looked up at each call, so it captures whatever is running then.
std::function<Status(const std::string&)> offscreenCapture(Director& director, RenderAssets& assets) {
    return [&director, &assets](const std::string& path) {
        const Scene* scene = director.getRunningScene();
        if (!scene) return Status::failure("no running scene to capture into " + path);
        const Size frame = director.getFrameSize();
        std::string error;
        if (!saveScreenshot(*scene, assets, director.getVisibleSize(), int(std::lround(frame.width)),
                            int(std::lround(frame.height)), path, &error))
            return Status::failure(error);
        return Status::success();
    };
}

int runGameLoop(Director& director, RenderAssets& assets, const LoopOptions& options,
                const std::function<void()>& start, const std::function<void()>& beforeTick) {
    if (!options.font.empty()) assets.fonts.setOverride(options.font);

    if (!options.screenshot.empty()) {
        int w = options.window.width, h = options.window.height;
        // Without an explicit window size the picture takes the design size times the scale: a 640
        // x 960 design at 0.75 gives 480 x 720.
        if (w <= 0 || h <= 0) {
            const float s = options.window.scale > 0 ? options.window.scale : 1.0f;
            const Size design = director.getDesignSize();
            w = int(std::lround(design.width * s));
            h = int(std::lround(design.height * s));
        }
        director.setFrameSize(Size{float(w), float(h)});
        if (start) start();
        // A start that failed has ended the Director: there is nothing left to step.
        if (director.isEnded()) return 1;
        // A negative count means one tick here. With 0 the scene is captured as start left it,
        // with no step at all.
        const int ticks = options.ticks < 0 ? 1 : options.ticks;
        for (int i = 0; i < ticks && !director.isEnded(); ++i) {
            if (beforeTick) beforeTick();
            director.step();
        }
        const Status written = offscreenCapture(director, assets)(options.screenshot);
        if (!written) {
            std::fprintf(stderr, "bubble: %s\n", written.error.c_str());
            return 1;
        }
        log("bubble: wrote {} ({} x {}) after {} ticks", options.screenshot, w, h, ticks);
        return 0;
    }

    std::string why;
    auto window = Window::open(options.window, &why);
    if (!window) {
        std::fprintf(stderr,
                     "bubble: cannot show the game: %s.\n"
                     "  It needs a graphical session (X11 or Wayland; DISPLAY or WAYLAND_DISPLAY set).\n"
                     "  Without one, try:  xvfb-run -s \"-screen 0 800x1200x24\" bubble ...\n"
                     "  or render one frame offscreen:  bubble --screenshot shot.png --ticks 60\n",
                     why.c_str());
        return 2;
    }
    // The Director gets the output size the window reports, not the one asked for in the options.
    int ow = 0, oh = 0;
    window->outputSize(ow, oh);
    director.setFrameSize(Size{float(ow), float(oh)});
    if (start) start();
    auto renderer = std::make_shared<SdlRenderer>(window->renderer(), assets, [&director] { return director.getVisibleSize(); });
    director.setRenderer(renderer);

    WindowEvents events;
    // The phase is an index into the table, so it must lie in 0 to 3, in the table's order. Phase
    // 3 cancels every touch and ignores the position; the others are queued as touch 0 after
    // conversion to design coordinates.
    events.pointer = [&director](int phase, float x, float y) {
        static constexpr TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                                TouchPhase::Cancelled};
        if (phase == 3) {
            director.cancelAllTouches();
            return;
        }
        director.queueTouch(phases[phase], 0, director.screenToDesign(Vec2{x, y}));
    };
    events.text = [](const std::string& utf8) { ui::TextInput::typeIntoEditing(utf8); };
    events.key = [](int key) {
        if (key == 0) ui::TextInput::backspaceInEditing();
        if (key == 1) ui::TextInput::returnInEditing();
    };
    // A still screen is not drawn again: the picture is presented when its signature moves or
    // the window lost it.
    bool mustPresent = true;
    events.resized = [&director, &mustPresent](int w, int h) {
        // A zero size keeps the previous frame size, so the Director is never given an empty
        // frame; the redraw is still requested.
        if (w > 0 && h > 0) director.setFrameSize(Size{float(w), float(h)});
        mustPresent = true;
    };
    events.exposed = [&mustPresent] { mustPresent = true; };

    LoopStats counted;
    // Counts are added to the caller's object without clearing it first, so a reused one keeps
    // adding up.
    LoopStats& stats = options.stats ? *options.stats : counted;
    std::uint64_t shown = 0;
    FixedStep clock;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    while (window->pumpEvents(events) && !director.isEnded()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        // The counter difference divided by its frequency is the time since the previous pass in
        // seconds, from which the clock works out how many ticks are due. That may be none or
        // several.
        const int ticks = clock.advance(double(now - last) / frequency);
        last = now;
        for (int i = 0; i < ticks && !director.isEnded(); ++i) {
            if (beforeTick) beforeTick();
            director.step();
            ++stats.ticks;
        }
        // From here to the end of the pass, last means "final pass" and hides the time stamp,
        // which was already updated above. The test is >= because one pass can run several ticks
        // and step over the requested number.
        const bool last = options.ticks >= 0 && director.getFrameCount() >= std::uint64_t(options.ticks);
        bool presented = false;
        // With no tick run and no redraw requested, even the signature is skipped.
        if (ticks > 0 || mustPresent) {
            const Scene* scene = director.getRunningScene();
            const std::uint64_t signature = scene ? frameSignature(*scene, director.getVisibleSize()) : 0;
            // A requested window shot forces a draw, so there are fresh pixels to read even if the
            // picture did not change.
            const bool shot = last && !options.windowShot.empty();
            if (mustPresent || signature != shown || shot) {
                director.render();
                // Must stay between render and present: after presenting, the contents of the back
                // buffer are undefined.
                if (shot) saveWindow(window->renderer(), options.windowShot);
                window->present();
                ++stats.presented;
                shown = signature;
                mustPresent = false;
                presented = true;
            }
        }
        if (last) break;
        // Without a presented frame (or vsync) to pace us, sleep until the next tick is due.
        if (!window->hasVsync() || !presented) SDL_Delay(Uint32(std::max(0.0, clock.untilNextTick() * 1000.0 - 0.5)));
    }
    log("bubble: {} ticks, {} frames presented", stats.ticks, stats.presented);
    // Drops the Director's share of the renderer, which draws through the window's SDL renderer.
    // The local share goes next, before the window, because it was declared after it.
    director.setRenderer(nullptr);
    return 0;
}

}  // namespace eng
