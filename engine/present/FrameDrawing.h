#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// What a screen capture draws, gathered from the scene at the end of a frame: world triangles,
// flat-shaded in their surfaces' colours and grouped by layer; the cameras that look at them, in
// drawing order; and the canvases' rectangles on top. Positions are in world units; viewports and
// rectangles in pixels of the picture from its lower-left corner.
struct FrameDrawing {
    struct Triangles {
        std::vector<float> positions;   // x, y, z per vertex, three vertices a triangle
        std::vector<uint8_t> colors;    // r, g, b, a per vertex
        size_t Count() const { return positions.size() / 9; }
    };
    // Closed shapes are seen from outside only; open ones (meshes, height fields) from both sides.
    struct Layer {
        Triangles closed, open;
    };
    struct View {
        Matrix4 viewProjection{1.f};
        int x = 0, y = 0, width = 0, height = 0;
        uint32_t cullingMask = 0;
    };
    struct Quad {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::array<uint8_t, 4> color{};
    };

    int width = 0, height = 0;
    std::array<Layer, 32> layers;
    std::vector<View> views;     // lowest depth first
    std::vector<Quad> overlay;   // in drawing order
};

// The look every capture shares: the fixed light, the sky and the colour given to a surface that
// has none of its own. Whoever checks a picture computes the colours it expects with these.
namespace CaptureLook {
Color Sky();
// A colour made from a name, the same from run to run.
Color FromName(std::string_view name);
// `base` lit by the fixed light on a face with this normal (either side of it when two-sided).
Color Shade(const Color& base, const Vector3& normal, bool twoSided);
// A colour as the picture stores it: 0..255 a channel, rounded.
std::array<uint8_t, 4> Bytes(const Color& c);
}  // namespace CaptureLook

// Gathers the frame as drawn into `width` x `height` pixels, the screen scaled by `scale`.
// Whatever cannot be drawn (a transform or shape that is not a number, a camera whose projection
// is unsound) is skipped with a log line, once per object: `reported` keeps those already named.
FrameDrawing GatherFrame(int width, int height, float scale, std::unordered_set<uint64_t>& reported);

}  // namespace engine
