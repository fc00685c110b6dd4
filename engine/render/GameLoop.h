#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Status.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Window.h"

namespace eng {

class Director;

/// What the window loop did, counted as it happened.
struct LoopStats {
    std::uint64_t ticks = 0;      ///< logic ticks stepped
    std::uint64_t presented = 0;  ///< frames drawn and presented to the window
};

/// Command-line settings of the window backend.
struct LoopOptions {
    WindowOptions window;
    std::string screenshot;  ///< when set: run `ticks` ticks offscreen, write this PNG, quit
    int ticks = -1;          ///< ticks to run (-1: offscreen one, in a window until closed)
    std::string windowShot;  ///< in a window: the last frame drawn is saved here as PNG
    std::string font;        ///< font file for every system-font label (overrides discovery)
    LoopStats* stats = nullptr;  ///< when set, filled by the window loop
};

/// Reads "--window WxH", "--scale S", "--no-vsync", "--font FILE", "--screenshot FILE",
/// "--ticks N" (in a window: quit after N ticks) and "--window-shot FILE"; every other argument is left in `rest` for the game. A malformed value gives
/// an error naming the option.
Status parseLoopOptions(int argc, char** argv, LoopOptions& out, std::vector<std::string>* rest);

/// Runs the game: in a window (fixed 60 Hz ticks with bounded catch-up; a frame is drawn and
/// presented only when the picture changed or the window lost it, otherwise the loop sleeps
/// until the next tick; closing the window quits) or, with `screenshot`, offscreen with no display. `start` runs
/// once the screen size is known (Director::setFrameSize done) and should run the first scene;
/// `beforeTick` runs before each tick. Returns the process exit code; says on standard error
/// what is missing when no display exists.
int runGameLoop(Director& director, RenderAssets& assets, const LoopOptions& options,
                const std::function<void()>& start, const std::function<void()>& beforeTick = {});

/// A screen-capture backend that renders the Director's running scene offscreen at the frame
/// size and writes it as PNG (for ScreenCapture::setBackend).
std::function<Status(const std::string&)> offscreenCapture(Director& director, RenderAssets& assets);

}  // namespace eng
