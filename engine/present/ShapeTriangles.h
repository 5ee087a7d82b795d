#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine::capture {

// Triangles of a shape in its own frame, three corners each. Those of solids face outward:
// (b - a) x (c - a) points out of the solid.
using TriangleList = std::vector<Vector3>;

void AddBox(TriangleList& out, const Vector3& center, const Vector3& halfSize);
// A capsule along `axis` (0 x, 1 y, 2 z): a cylinder of `straight` length between two half
// spheres of `radius`. A sphere is one with no straight part.
void AddCapsule(TriangleList& out, const Vector3& center, float radius, float straight, int axis);
// The convex hull of the points; nothing for fewer than four that span a solid.
void AddHull(TriangleList& out, const std::vector<Vector3>& points);
// The triangles of a mesh as it lists them; triangles naming a vertex it lacks are left out.
void AddMesh(TriangleList& out, const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
// A height field with its corner at the origin: `resolution` samples a side over `extent.x` by
// `extent.z`, heights (row by row along z) scaled by `extent.y`; nothing when they do not fill it.
void AddHeightField(TriangleList& out, int resolution, const std::vector<float>& heights, const Vector3& extent);

}  // namespace engine::capture
