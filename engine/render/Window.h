#pragma once
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng {

/// How to open the game window.
struct WindowOptions {
    std::string title = "Zodiac Bubbles";
    int width = 0, height = 0;  ///< window size in screen pixels; 0 picks one that fits the display
    float scale = 0;            ///< window size as a fraction of the 640 x 1136 design (used when width is 0)
    bool vsync = true;          ///< where the driver offers it
    bool resizable = true;
};

/// What the window reports to the game, in window pixels (y down, origin top left).
struct WindowEvents {
    /// The left mouse button as the finger: 0 down, 1 moved while held, 2 up, 3 lost (focus gone).
    std::function<void(int phase, float x, float y)> pointer;
    std::function<void()> quit;
    std::function<void(int width, int height)> resized;  ///< renderer output size changed
    /// The window's picture was lost (uncovered, restored) and must be drawn again.
    std::function<void()> exposed;
    /// Typed text (UTF-8), and the editing keys: 0 backspace, 1 return.
    std::function<void(const std::string& utf8)> text;
    std::function<void(int key)> key;
};

/// The desktop window: an SDL2 window in portrait with an accelerated renderer (software when no
/// accelerated one exists), vsync where the driver has it.
class Window {
public:
    /// Opens the window; null with `error` filled when there is no display or SDL refuses.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdlWindow() const { return m_window; }
    SDL_Renderer* renderer() const { return m_renderer; }
    /// The renderer's output in pixels (may exceed the window size on high-density screens).
    void outputSize(int& width, int& height) const;
    bool hasVsync() const { return m_vsync; }

    /// Handles every pending event. Returns false once the window was closed.
    bool pumpEvents(const WindowEvents& events);
    /// Shows what was drawn this frame.
    void present();

private:
    Window() = default;
    void handle(const SDL_Event& e, const WindowEvents& events);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    bool m_vsync = false;
    bool m_pressed = false;
    bool m_open = true;
    float m_pixelScaleX = 1, m_pixelScaleY = 1;  // window points to renderer pixels
};

/// The window size used when none is asked for: the design's proportion, as tall as fits on
/// the display (at most the design's full 1136 pixels).
void defaultWindowSize(int displayWidth, int displayHeight, int& width, int& height);

}  // namespace eng
