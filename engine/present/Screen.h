#pragma once

namespace engine {

// The device screen in pixels. Headless runs use a phone-sized landscape screen; tests and the app
// may set another.
class Screen {
public:
    static constexpr int DefaultWidth = 1920;
    static constexpr int DefaultHeight = 1080;
    static constexpr float DefaultDpi = 160;

    static int width() { return w; }
    static int height() { return h; }
    static float dpi() { return dotsPerInch; }

    // Sizes below one pixel are refused (logged); the screen keeps its size.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();

private:
    static int w, h;
    static float dotsPerInch;
};

}  // namespace engine
