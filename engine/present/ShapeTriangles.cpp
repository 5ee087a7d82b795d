/*
 * Turns boxes, capsules, convex hulls, meshes and height fields into plain triangle lists, three
 * points a triangle, appended to what the caller's list already holds. The convex shapes don't
 * track winding themselves: they pass each triangle with a point inside the shape to one helper,
 * which orders the corners. Meshes keep the order of their indices, and height fields are wound to
 * face up. Input that can't form a shape adds nothing.
 */
#include "engine/present/ShapeTriangles.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>

namespace engine::capture {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 20;      // around a round shape
constexpr int kHalfRings = 6;      // from a pole to the equator
constexpr int kMaxFieldCells = 512;   // a side of a drawn height field; finer fields are sampled

// Adds the triangle facing away from `inside`.
void AddFacingOut(TriangleList& out, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& inside) {
    const Vector3 n = glm::cross(b - a, c - a);
    const Vector3 away = (a + b + c) / 3.f - inside;
    out.push_back(a);
    // The normal is compared with the direction from the inside point to the triangle's middle; if
    // they oppose, swapping two corners turns the face round.
    if (glm::dot(n, away) >= 0) {
        out.push_back(b);
        out.push_back(c);
    } else {
        out.push_back(c);
        out.push_back(b);
    }
}

// Local y along the axis, the turn keeping the faces' winding (a cyclic swap of the axes).
Vector3 AlongAxis(const Vector3& p, int axis) {
    // The point (0, 1, 0) goes to (1, 0, 0) for axis 0 and to (0, 0, 1) for axis 2. Swapping just
    // two coordinates would mirror the shape.
    switch (axis) {
        case 0: return {p.y, p.z, p.x};
        case 2: return {p.z, p.x, p.y};
        default: return p;
    }
}

}  // namespace

// `h` holds half sizes. Each of the six faces becomes two triangles, 36 points in all.
void AddBox(TriangleList& out, const Vector3& center, const Vector3& h) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.f, 1.f}) {
            Vector3 n{0, 0, 0}, u{0, 0, 0}, v{0, 0, 0};
            // For axis 1 and side -1, n is (0, -h.y, 0), u runs along z and v along x: the bottom
            // face.
            n[axis] = side * h[axis];
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const Vector3 c = center + n;
            const Vector3 p00 = c - u - v, p10 = c + u - v, p11 = c + u + v, p01 = c - u + v;
            AddFacingOut(out, p00, p10, p11, center);
            AddFacingOut(out, p00, p11, p01, center);
        }
}

// `straight` is the length of the cylinder alone; the whole capsule measures straight + 2 * radius
// along its axis.
void AddCapsule(TriangleList& out, const Vector3& center, float radius, float straight, int axis) {
    const float half = straight * 0.5f;
    // Rings from the lower pole to the upper one; the two at the equator bound the cylinder.
    struct Ring {
        float y, r;
    };
    std::vector<Ring> rings;
    for (int i = 0; i <= kHalfRings; ++i) {
        const float a = -kPi * 0.5f + kPi * 0.5f * static_cast<float>(i) / kHalfRings;
        rings.push_back({-half + radius * std::sin(a), radius * std::cos(a)});
    }
    for (int i = 0; i <= kHalfRings; ++i) {
        const float a = kPi * 0.5f * static_cast<float>(i) / kHalfRings;
        rings.push_back({half + radius * std::sin(a), radius * std::cos(a)});
    }
    auto at = [&](const Ring& ring, int k) {
        // The remainder makes the last corner the very same point as the first, so the ring closes
        // without a crack.
        const float a = 2 * kPi * static_cast<float>(k % kSegments) / kSegments;
        return Vector3{ring.r * std::cos(a), ring.y, ring.r * std::sin(a)};
    };
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        // With `straight` at 0 the two equator rings coincide, and the strip between them would
        // have no area.
        if (rings[i].y == rings[i + 1].y && rings[i].r == rings[i + 1].r) continue;   // no straight part
        for (int k = 0; k < kSegments; ++k) {
            const Vector3 a = at(rings[i], k), b = at(rings[i], k + 1);
            const Vector3 c = at(rings[i + 1], k + 1), d = at(rings[i + 1], k);
            // The nearest point of the capsule's core line. With `straight` 2, a cap quad at a
            // mean height of 1.5 uses 1, the centre of that cap, while one on the cylinder uses
            // its own mean height.
            const float mid = std::clamp((a.y + c.y) * 0.5f, -half, half);
            const Vector3 inside = center + AlongAxis({0, mid, 0}, axis);
            auto place = [&](const Vector3& p) { return center + AlongAxis(p, axis); };
            // The quads at the poles close to a point: one triangle there.
            if (rings[i].r > 0) AddFacingOut(out, place(a), place(b), place(c), inside);
            // At a pole the cosine of the rounded quarter turn comes out a hair below zero, so the
            // test for > 0 leaves out the triangle that would have no area.
            if (rings[i + 1].r > 0) AddFacingOut(out, place(a), place(c), place(d), inside);
        }
    }
}

void AddHull(TriangleList& out, const std::vector<Vector3>& points) {
    // Fewer than four points enclose no volume.
    if (points.size() < 4) return;
    btConvexHullComputer hull;
    // Bullet steps through the floats by the given stride, so the vector is read in place. The two
    // zeros ask for no shrinking.
    hull.compute(&points[0].x, static_cast<int>(sizeof(Vector3)), static_cast<int>(points.size()), 0, 0);
    if (hull.vertices.size() < 4) return;
    // The mean of a convex hull's corners lies within it, which makes it fit as the inside point
    // for all faces.
    Vector3 inside{0, 0, 0};
    for (int i = 0; i < hull.vertices.size(); ++i)
        inside += Vector3(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z());
    inside /= static_cast<float>(hull.vertices.size());
    auto vertex = [&](int i) { return Vector3(hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()); };
    for (int f = 0; f < hull.faces.size(); ++f) {
        // A face is a loop of edges: a fan from its first corner.
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        const Vector3 a = vertex(first->getSourceVertex());
        const btConvexHullComputer::Edge* e = first->getNextEdgeOfFace();
        // Stops before the edge that leads back to the first corner. A face 0, 1, 2, 3 gives the
        // triangles 0 1 2 and 0 2 3.
        while (e != first && e->getNextEdgeOfFace() != first) {
            AddFacingOut(out, a, vertex(e->getSourceVertex()), vertex(e->getTargetVertex()), inside);
            e = e->getNextEdgeOfFace();
        }
    }
}

void AddMesh(TriangleList& out, const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    const auto count = static_cast<int64_t>(vertices.size());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index out of range is dropped whole; one or two indices left over at
        // the end are ignored.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        out.push_back(vertices[static_cast<size_t>(a)]);
        out.push_back(vertices[static_cast<size_t>(b)]);
        out.push_back(vertices[static_cast<size_t>(c)]);
    }
}

void AddHeightField(TriangleList& out, int res, const std::vector<float>& heights, const Vector3& extent) {
    // The product is taken in 64 bits, as a large `res` squared would overflow an int.
    if (res < 2 || static_cast<int64_t>(heights.size()) < static_cast<int64_t>(res) * res) return;
    // Rounded up: 512 cells give a step of 1, 513 cells a step of 2.
    const int step = std::max(1, (res - 1 + kMaxFieldCells - 1) / kMaxFieldCells);
    const float cells = static_cast<float>(res - 1);
    auto at = [&](int x, int z) {
        // The last step may overshoot. With `res` 514 and a step of 2, the cell at 512 would end
        // at 514 and is cut to 513, so the field still reaches its full extent.
        x = std::min(x, res - 1);
        z = std::min(z, res - 1);
        const float h = heights[static_cast<size_t>(z) * static_cast<size_t>(res) + static_cast<size_t>(x)];
        // A height that is not finite is drawn as 0, since it would spoil every triangle touching
        // it.
        return Vector3{static_cast<float>(x) / cells * extent.x, (std::isfinite(h) ? h : 0.f) * extent.y,
                       static_cast<float>(z) / cells * extent.z};
    };
    for (int z = 0; z < res - 1; z += step)
        for (int x = 0; x < res - 1; x += step) {
            // Both triangles face up: (b - a) x (c - a) along +y.
            const Vector3 p00 = at(x, z), p10 = at(x + step, z), p01 = at(x, z + step), p11 = at(x + step, z + step);
            out.insert(out.end(), {p00, p01, p10, p10, p01, p11});
        }
}

}  // namespace engine::capture
