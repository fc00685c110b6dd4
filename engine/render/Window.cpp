/*
 * Opens an SDL window with its renderer and turns SDL events into the callbacks of WindowEvents.
 * pumpEvents drains the queue through handle, which calls back at once on the same thread. Mouse
 * positions arrive in window points and are multiplied by the pixel scales, which open sets and a
 * size change refreshes. m_pressed ties each reported press to its moves and to a single release
 * or loss.
 */
#include "engine/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr int DESIGN_W = 640, DESIGN_H = 1136;
}

// Height is chosen first and width follows. A 1920 x 1080 display gives 972 (90 percent) and then
// 548. On a 400 x 1000 display, 900 would need a width of 507, so the width becomes 400 and the
// height 710. A zero display size sets no limit, and the floor of 64 comes last, even at the cost
// of the proportion.
void defaultWindowSize(int displayWidth, int displayHeight, int& width, int& height) {
    height = DESIGN_H;
    if (displayHeight > 0) height = std::min(DESIGN_H, int(displayHeight * 0.9));
    width = int(std::lround(height * double(DESIGN_W) / DESIGN_H));
    if (displayWidth > 0 && width > displayWidth) {
        width = displayWidth;
        height = int(std::lround(width * double(DESIGN_H) / DESIGN_W));
    }
    width = std::max(width, 64);
    height = std::max(height, 64);
}

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display available (") + SDL_GetError() + ")";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // These drivers start without an error yet put nothing on a screen, so they count as having no
    // display. No Window exists here whose destructor could shut the subsystem down.
    if (driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen")) {
        if (error) *error = std::string("no display available (SDL video driver \"") + driver + "\" shows nothing)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    int w = options.width, h = options.height;
    // Both sizes must be given: a width of 0 with a height of 900 discards the 900. A scale of 0.5
    // gives 320 x 568.
    if (w <= 0 || h <= 0) {
        if (options.scale > 0) {
            w = int(std::lround(DESIGN_W * options.scale));
            h = int(std::lround(DESIGN_H * options.scale));
        } else {
            SDL_Rect usable{0, 0, 0, 0};
            SDL_GetDisplayUsableBounds(0, &usable);
            defaultWindowSize(usable.w, usable.h, w, h);
        }
    }
    // SDL reads this hint when a texture is created, so it has to be set before any are made; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> win(new Window());
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    win->m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!win->m_window) {
        if (error) *error = std::string("cannot open a window (") + SDL_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    win->m_renderer = SDL_CreateRenderer(win->m_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!win->m_renderer) win->m_renderer = SDL_CreateRenderer(win->m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!win->m_renderer) {
        if (error) *error = std::string("cannot create a renderer (") + SDL_GetError() + ")";
        return nullptr;  // the destructor closes the window
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(win->m_renderer, &info) == 0) {
        // Taken from what the renderer reports, not from the options, since the driver may refuse
        // vsync and the software fallback does not ask for it.
        win->m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log("window: {} x {} on the \"{}\" renderer{}", w, h, info.name, win->m_vsync ? " with vsync" : "");
    }
    int ow = 0, oh = 0;
    win->outputSize(ow, oh);
    // On a high-density screen a 640-point window may have 1280 pixels of output, giving a scale
    // of 2.
    win->m_pixelScaleX = float(ow) / float(w);
    win->m_pixelScaleY = float(oh) / float(h);
    return win;
}

Window::~Window() {
    // The renderer draws into the window, so it is destroyed first.
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::outputSize(int& width, int& height) const {
    width = height = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

bool Window::pumpEvents(const WindowEvents& events) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, events);
    // The queue is emptied even after a quit event, and nothing sets m_open back to true.
    return m_open;
}

void Window::handle(const SDL_Event& e, const WindowEvents& events) {
    auto pointer = [&](int phase, int x, int y) {
        if (events.pointer) events.pointer(phase, float(x) * m_pixelScaleX, float(y) * m_pixelScaleY);
    };
    switch (e.type) {
        case SDL_QUIT:
            m_open = false;
            if (events.quit) events.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Only the left button counts, and a second press without a release is ignored, so
            // phases 1 to 3 always follow a phase 0.
            if (e.button.button == SDL_BUTTON_LEFT && !m_pressed) {
                m_pressed = true;
                pointer(0, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (m_pressed) pointer(1, e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && m_pressed) {
                m_pressed = false;
                pointer(2, e.button.x, e.button.y);
            }
            break;
        case SDL_TEXTINPUT:
            if (events.text) events.text(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (!events.key) break;
            // Key repeat is not filtered out, so holding backspace reports it again and again.
            if (e.key.keysym.sym == SDLK_BACKSPACE) events.key(0);
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) events.key(1);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int ow = 0, oh = 0;
                outputSize(ow, oh);
                // A size of zero keeps the former scale and avoids a division by zero; resized is
                // still called with the renderer's output size.
                if (e.window.data1 > 0 && e.window.data2 > 0) {
                    m_pixelScaleX = float(ow) / float(e.window.data1);
                    m_pixelScaleY = float(oh) / float(e.window.data2);
                }
                if (events.resized) events.resized(ow, oh);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && m_pressed) {
                // The release may happen while another window has the focus and never arrive here,
                // so the press is closed now. The 0, 0 is a filler, not the last position.
                m_pressed = false;
                if (events.pointer) events.pointer(3, 0, 0);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                       e.window.event == SDL_WINDOWEVENT_SHOWN) {
                if (events.exposed) events.exposed();
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                // SDL normally sends SDL_QUIT as well when the last window closes, so the quit
                // callback must cope with being called twice.
                m_open = false;
                if (events.quit) events.quit();
            }
            break;
        default:
            break;
    }
}

void Window::present() { SDL_RenderPresent(m_renderer); }

}  // namespace eng
