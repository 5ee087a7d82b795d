/*
 * Turns mesh geometry into Bullet shapes, scaled vertex by vertex. A convex collider becomes a
 * hull of its finite vertices plus the exact face planes; any other becomes a triangle mesh whose
 * index and vertex arrays are owned by the shape's holder. Setters only report the change, and
 * BuildShape later reads whichever geometry is current: the shared mesh if there is one, else the
 * collider's own.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/Internals.h"

namespace engine {

namespace {

constexpr btScalar kHullMargin = 0.04f;
constexpr btScalar kThinHullMargin = 0.001f;
constexpr const char* kBadTriangles =
    "MeshCollider on '{}': {} triangles name missing or broken vertices and were left out";

// The triangle arrays a Bullet mesh shape reads from live as long as the shape.
struct MeshShape final : physics::ColliderShape {
    // The base class's `shape` would outlive this struct's members, so it is released first, while
    // the arrays it points into still exist.
    ~MeshShape() override { shape.reset(); }
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
};

// The faces of the points' own hull (not Bullet's rounded one), so rays meet the mesh exactly.
std::vector<btVector4> HullPlanes(const std::vector<float>& points) {
    std::vector<btVector4> planes;
    btConvexHullComputer computer;
    const int count = static_cast<int>(points.size() / 3);
    if (computer.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, 0, 0) < 0) return planes;
    // The mean of the hull's vertices lies inside it, which later tells outward from inward.
    btVector3 centre(0, 0, 0);
    for (int i = 0; i < computer.vertices.size(); ++i) centre += computer.vertices[i];
    if (computer.vertices.size() > 0) centre /= static_cast<btScalar>(computer.vertices.size());
    for (int f = 0; f < computer.faces.size(); ++f) {
        const btConvexHullComputer::Edge* edge = &computer.edges[computer.faces[f]];
        const btVector3 a = computer.vertices[edge->getSourceVertex()];
        edge = edge->getNextEdgeOfFace();
        const btVector3 b = computer.vertices[edge->getSourceVertex()];
        edge = edge->getNextEdgeOfFace();
        const btVector3 c = computer.vertices[edge->getSourceVertex()];
        btVector3 normal = (b - a).cross(c - a);
        // The first three corners define the face; if they are nearly in line there is no usable
        // normal. Written as a negation so that NaN is skipped too.
        if (!(normal.length2() > SIMD_EPSILON)) continue;
        normal.normalize();
        btScalar distance = normal.dot(a);
        // A centre beyond the plane means the normal points inward; flipping both parts keeps the
        // same plane.
        if (normal.dot(centre) > distance) normal = -normal, distance = -distance;
        planes.emplace_back(normal.x(), normal.y(), normal.z(), distance);
    }
    if (planes.size() < 4) planes.clear();   // flat: only Bullet's rounded hull has a thickness
    return planes;
}

}  // namespace

void MeshCollider::sharedMesh(Mesh* value) {
    mesh = value;
    ShapeChanged();   // even the same mesh: its geometry may have changed
}

void MeshCollider::convex(bool value) {
    if (convexValue == value) return;
    convexValue = value;
    ShapeChanged();
}

// Stored even while a shared mesh is set, but used for the shape only when there is none. The
// arrays are not compared, so each call asks for a rebuild.
void MeshCollider::SetGeometry(std::vector<Vector3> vertices, std::vector<int> triangles) {
    ownVertices = std::move(vertices);
    ownTriangles = std::move(triangles);
    ShapeChanged();
}

// The offset stays untouched because the scaled vertices already carry their position. The result
// is empty for a non-finite scale, for a convex collider without a finite vertex, and for a mesh
// without a usable triangle.
physics::ShapeRef MeshCollider::BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3&) const {
    const Mesh* m = mesh.Get();
    const std::vector<Vector3>& verts = m ? m->vertices : ownVertices;
    const std::vector<int>& tris = m ? m->triangles : ownTriangles;
    if (!physics::IsFinite(scale)) return {};

    if (convexValue) {
        std::vector<float> points;
        for (const Vector3& v : verts)
            if (physics::IsFinite(v)) {
                const Vector3 p = v * scale;
                points.insert(points.end(), {p.x, p.y, p.z});
            }
        if (points.empty()) return {};
        // Bullet rounds a hull by its margin: shrink the hull by as much, so the rounded shape is
        // the mesh's own. A hull too thin to shrink keeps its points and a hairline margin.
        btConvexHullComputer computer;
        const int count = static_cast<int>(points.size() / 3);
        // The shrink is capped at a quarter of the distance from the hull's centre to its nearest
        // face, and the amount used is returned. A unit cube shrinks by the full 0.04, a slab 0.1
        // thick by 0.25 * 0.05 = 0.0125.
        const btScalar shrunk = computer.compute(points.data(), static_cast<int>(3 * sizeof(float)), count, kHullMargin, 0.25f);
        auto hull = physics::MakeShape<btConvexHullShape>();
        if (shrunk > 0 && computer.vertices.size() > 0) {
            for (int i = 0; i < computer.vertices.size(); ++i) hull->addPoint(computer.vertices[i], false);
            hull->setMargin(shrunk);
        } else {
            for (int i = 0; i < count; ++i)
                hull->addPoint(btVector3(points[3 * static_cast<size_t>(i)], points[3 * static_cast<size_t>(i) + 1],
                                         points[3 * static_cast<size_t>(i) + 2]),
                               false);
            hull->setMargin(kThinHullMargin);
        }
        // The points were added without updating the bounds, which also include the margin, so
        // this must follow both.
        hull->recalcLocalAabb();
        auto built = std::make_unique<physics::ColliderShape>();
        built->shape = std::move(hull);
        // Taken from the original points, not the shrunk ones, so the planes lie on the true
        // surface.
        built->planes = HullPlanes(points);
        return make.Own(std::move(built));
    }

    auto built = std::make_unique<MeshShape>();
    built->concave = true;
    built->vertices.reserve(verts.size() * 3);
    // Broken vertices are kept here, unlike in the hull, because dropping one would shift the
    // indices after it.
    for (const Vector3& v : verts) {
        const Vector3 p = v * scale;
        built->vertices.insert(built->vertices.end(), {p.x, p.y, p.z});
    }
    // A mirroring scale turns the faces inside out: keep them facing the way the mesh says.
    const bool mirrored = scale.x * scale.y * scale.z < 0;
    const size_t count = verts.size();
    int skipped = 0;
    // One or two leftover indices at the end form no triangle and are not counted as skipped.
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = tris[t], b = tris[t + 1], c = tris[t + 2];
        auto ok = [&](int i) { return i >= 0 && static_cast<size_t>(i) < count && physics::IsFinite(verts[static_cast<size_t>(i)]); };
        if (!ok(a) || !ok(b) || !ok(c)) {
            skipped++;
            continue;
        }
        // Swapping two corners reverses the winding: (0, 1, 2) is stored as (0, 2, 1).
        built->indices.insert(built->indices.end(), {a, mirrored ? c : b, mirrored ? b : c});
    }
    if (skipped > 0) Log::Warning(fmt::format(kBadTriangles, gameObject().name, skipped));
    if (built->indices.empty()) return {};
    // Bullet reads these vectors in place, so they must not grow or change from here on.
    built->array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(built->indices.size() / 3), built->indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(count), built->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The shape keeps the pointer to the array, and `true` asks for quantized bounds in its tree.
    built->shape = physics::MakeShape<btBvhTriangleMeshShape>(built->array.get(), true);
    built->meshVertices = built->vertices.data();
    built->meshIndices = built->indices.data();
    built->meshTriangles = static_cast<int>(built->indices.size() / 3);
    return make.Own(std::move(built));
}

}  // namespace engine
