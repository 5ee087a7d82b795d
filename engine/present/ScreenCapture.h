#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class OffscreenRenderer;

// How a screenshot went: written to `fileName`, or not, and why.
struct ScreenshotResult {
    std::string fileName;
    bool written = false;
    std::string error;   // empty when written
    int width = 0, height = 0;
};

// The screen as a PNG picture, on request. A capture asked during a frame is drawn at the end of
// that frame, once its objects are final (after the deferred destroys, before a scene load): what
// the active cameras see, in depth order, then the canvases on top (see FrameDrawing). The file
// is written whole or not at all (a temporary file renamed in place); the callback runs after
// that, with the outcome. A failure is logged and handed to the callback; it never throws. No
// frame without a request draws or allocates anything.
class ScreenCapture final : public RuntimeService {
public:
    // The larger side of a picture; a larger screen is drawn scaled down to it.
    static constexpr int MaxSide = 4096;
    using Callback = std::function<void(const ScreenshotResult&)>;

    ScreenCapture();   // hooks itself into the current runtime's end of frame
    ~ScreenCapture() override;

    static ScreenCapture& Get();    // of the current runtime, made on first use
    static ScreenCapture* Find();

    // Asks for the screen to be captured into `fileName` at the end of this frame (without a
    // runtime, fails at once).
    static void CaptureScreenshot(std::string fileName, Callback onCaptured = {});

    size_t Pending() const { return requests.size(); }

    // The size of the picture for a screen of this size: capped at MaxSide, the shape kept;
    // false for a screen with a side below one pixel.
    static bool PictureSize(int screenWidth, int screenHeight, int& width, int& height);

private:
    struct Request {
        std::string fileName;
        Callback onCaptured;
    };
    void Present();
    bool Draw(int width, int height, std::string& error);

    std::vector<Request> requests, taking;
    std::unique_ptr<OffscreenRenderer> renderer;
    std::string rendererError;   // why there is none, once it failed to open
    std::unordered_set<uint64_t> reported;   // objects already logged as not drawable
    std::vector<uint8_t> pixels, png;
};

}  // namespace engine
