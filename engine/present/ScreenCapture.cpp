/*
 * Collects screenshot requests during a frame and serves them together when the runtime calls its
 * present hook. The screen is drawn and encoded once, then the same PNG bytes are written to the
 * file of each request, with a log line and a callback for each. The renderer is opened on the
 * first drawing and kept, as are the pixel and PNG buffers. Requests sit in two lists, one being
 * filled and one being served.
 */
#include "engine/present/ScreenCapture.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/present/FrameDrawing.h"
#include "engine/present/OffscreenRenderer.h"
#include "engine/present/PngFile.h"
#include "engine/present/Screen.h"

namespace engine {
namespace {
constexpr const char kWritten[] = "Screenshot written to '{}' ({}x{})";
constexpr const char kFailed[] = "Screenshot '{}' not written: {}";
constexpr const char kCapped[] = "Screen capture: the screen of {}x{} is drawn at {}x{}, the largest picture";
constexpr const char kCallbackFailed[] = "Screenshot '{}': its callback failed: {}";
}  // namespace

ScreenCapture::ScreenCapture() {
    Runtime::Current().presentFrame = [this] { Present(); };
}

ScreenCapture::~ScreenCapture() {
    // The hook holds `this`, so it must be gone before the object is.
    if (Runtime* rt = Runtime::TryCurrent()) rt->presentFrame = nullptr;
}

ScreenCapture& ScreenCapture::Get() { return Runtime::Current().Service<ScreenCapture>(); }

ScreenCapture* ScreenCapture::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<ScreenCapture>() : nullptr;
}

void ScreenCapture::CaptureScreenshot(std::string fileName, Callback onCaptured) {
    if (!Runtime::TryCurrent()) {
        // No frame will end to draw it: reported at once.
        ScreenshotResult result{fileName, false, "no engine runtime is running", 0, 0};
        Log::Error(fmt::format(kFailed, fileName, result.error));
        if (onCaptured) onCaptured(result);
        return;
    }
    Get().requests.push_back({std::move(fileName), std::move(onCaptured)});
}

// A screen of 8192x4320 gives a scale of 0.5 and a picture of 4096x2160. For 10000x1 the short
// side rounds to 0 and is raised to 1. On false, width and height are left as they were.
bool ScreenCapture::PictureSize(int screenWidth, int screenHeight, int& width, int& height) {
    if (screenWidth < 1 || screenHeight < 1) return false;
    const int larger = std::max(screenWidth, screenHeight);
    if (larger <= MaxSide) {
        width = screenWidth;
        height = screenHeight;
        return true;
    }
    const double scale = static_cast<double>(MaxSide) / larger;
    width = std::max(1, static_cast<int>(std::lround(screenWidth * scale)));
    height = std::max(1, static_cast<int>(std::lround(screenHeight * scale)));
    return true;
}

bool ScreenCapture::Draw(int width, int height, std::string& error) {
    // Opening is tried once: a stored reason stops later captures from trying again and is handed
    // to each of them.
    if (!renderer && rendererError.empty()) {
        renderer = OffscreenRenderer::Open(rendererError);
        // Without a text here the failure would not be remembered.
        if (!renderer && rendererError.empty()) rendererError = "no off-screen renderer";
    }
    if (!renderer) {
        error = rendererError;
        return false;
    }
    // Picture pixels per screen pixel, 1 unless the size was capped. PictureSize has already
    // refused a screen width of zero.
    const float scale = static_cast<float>(width) / static_cast<float>(Screen::width());
    const FrameDrawing frame = GatherFrame(width, height, scale, reported);
    return renderer->Draw(frame, pixels, error) && EncodePng(pixels, width, height, png, error);
}

void ScreenCapture::Present() {
    if (requests.empty()) return;
    // Requests made by a callback wait for the next frame.
    std::swap(requests, taking);
    ScreenshotResult drawn;
    std::string error;
    const int sw = Screen::width(), sh = Screen::height();
    if (!PictureSize(sw, sh, drawn.width, drawn.height)) {
        error = fmt::format("a screen of {}x{} cannot be drawn", sw, sh);
    } else {
        if (drawn.width != sw || drawn.height != sh) Log::Warning(fmt::format(kCapped, sw, sh, drawn.width, drawn.height));
        Draw(drawn.width, drawn.height, error);
    }
    for (Request& r : taking) {
        ScreenshotResult result = drawn;
        result.fileName = r.fileName;
        // A failed drawing fails every request with the same reason; a failed write concerns only
        // its own file.
        result.error = error;
        if (result.error.empty()) result.written = WriteFileWhole(r.fileName, png, result.error);
        if (result.written)
            Log::Info(fmt::format(kWritten, r.fileName, result.width, result.height));
        else
            Log::Error(fmt::format(kFailed, r.fileName, result.error));
        if (!r.onCaptured) continue;
        // An exception from one callback must not keep the remaining requests from being served.
        try {
            r.onCaptured(result);
        } catch (const std::exception& e) {
            Log::Error(fmt::format(kCallbackFailed, r.fileName, e.what()));
        }
    }
    taking.clear();
}

}  // namespace engine
