/*
 * Keeps one static screen size and density, and checks new values before storing them, so a
 * refused call leaves the old ones whole.
 */
#include "engine/present/Screen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char kBadResolution[] = "Screen size {}x{} refused: width and height must be at least 1 pixel";
constexpr const char kBadDpi[] = "Screen dpi {} refused: it must be a positive number";
}  // namespace

int Screen::w = Screen::DefaultWidth;
int Screen::h = Screen::DefaultHeight;
float Screen::dotsPerInch = Screen::DefaultDpi;

void Screen::SetResolution(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error(fmt::format(kBadResolution, width, height));
        return;
    }
    w = width;
    h = height;
}

void Screen::SetDpi(float dpi) {
    // Written as !(dpi > 0) because a comparison with NaN is false, so NaN is refused too;
    // isfinite then catches infinity.
    if (!(dpi > 0) || !std::isfinite(dpi)) {
        Log::Error(fmt::format(kBadDpi, dpi));
        return;
    }
    dotsPerInch = dpi;
}

void Screen::Reset() {
    w = DefaultWidth;
    h = DefaultHeight;
    dotsPerInch = DefaultDpi;
}

}  // namespace engine
