#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/present/FrameDrawing.h"

namespace engine {

// Draws a gathered frame with Mesa's software OpenGL, off screen: no display, no window, the same
// pixels from run to run. The driver's display is opened once for the process; each renderer (one
// a runtime) has its own context and picture buffers on it.
class OffscreenRenderer {
public:
    // The renderer, or null with the reason in `error`.
    static std::unique_ptr<OffscreenRenderer> Open(std::string& error);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // The frame as RGBA bytes, bottom row first, into `rgba`; false with the reason in `error`.
    bool Draw(const FrameDrawing& frame, std::vector<uint8_t>& rgba, std::string& error);

private:
    OffscreenRenderer() = default;
    bool Resize(int width, int height, std::string& error);

    void* display = nullptr;   // EGLDisplay, the process's
    void* context = nullptr;   // EGLContext
    unsigned framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    int largest = 0;   // side of the largest picture the driver draws
};

}  // namespace engine
