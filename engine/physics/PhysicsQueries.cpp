#include "engine/physics/detail/World.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Stands in for smaller radii, so a query of radius 0 works as a point test with a sphere of some
// size.
constexpr float kMinQueryRadius = 1e-4f;
constexpr float kLongRay = 1000;   // longer rays (infinite ones) end where the world does

// Rays never hit a convex shape they start in (the primitives' own tests know that already).
bool StartsInside(const btCollisionShape& shape, const btTransform& world, const btVector3& point) {
    if (!shape.isConvex()) return false;   // meshes and terrains: their back faces are never hit instead
    btGjkEpaSolver2::sResults results;
    // A point exactly on the surface has distance 0 and counts as inside.
    return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(&shape), world, results) <= 0;
}

}  // namespace

// ---- queries ----------------------------------------------------------------------------------

float PhysicsWorld::Impl::Reach(const Vector3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    btVector3 far;
    for (int i = 0; i < 3; ++i) far[i] = std::max(std::fabs(o[i] - lo[i]), std::fabs(o[i] - hi[i]));
    return far.length() + 1.f;
}

namespace {

// Where a ray from `o` along unit `d` enters a shape, in the shape's frame: exact for the primitives.
// False when it misses, enters beyond `maxT`, or starts inside.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, btScalar& t, btVector3& n) {
    // Solves t*t + 2*b*t + c = 0, which relies on d having unit length. From (-5, 0, 0) along x at
    // radius 1: b is -5, c is 24, disc is 1, so the hit is at 4 with normal (-1, 0, 0).
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - r * r;
    if (c <= 0) return false;
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    const btScalar hit = -b - std::sqrt(disc);
    // A negative hit means the sphere lies behind the ray. The radius test also catches NaN and
    // keeps zero out of the division below.
    if (hit < 0 || hit > maxT || !(r > 0)) return false;
    t = hit;
    n = (o + d * hit) / r;
    return true;
}

// Cuts the ray with the three pairs of faces: the latest entry and the earliest exit bound the
// part inside. For half extents of 1, a ray from (-3, 0, 0) along x enters at 2 and leaves at 4,
// with normal (-1, 0, 0).
bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(o[i]) > h[i]) inside = false;
        // A ray parallel to these faces never crosses them: it is outside for its whole length or
        // this axis sets no bound. Dividing would give infinity or NaN.
        if (d[i] == 0) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        btScalar near = (-h[i] - o[i]) / d[i], far = (h[i] - o[i]) / d[i];
        btScalar faceSide = -1;
        // Travelling toward the negative side, the ray meets the positive face first, so the
        // normal's sign turns as well.
        if (near > far) {
            std::swap(near, far);
            faceSide = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = faceSide;
        }
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    // An origin on a face counts as inside. A negative enter means the box is behind the origin.
    if (inside || axis < 0 || enter < 0 || enter > maxT) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

// Tests the straight wall first, then a sphere at each end, and keeps the nearest. Halves of those
// spheres buried in the capsule cannot win, because a ray from outside crosses the outer surface
// before them.
bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar halfHeight, btScalar r, btScalar maxT,
                btScalar& t, btVector3& n) {
    if (!(r > 0)) return false;   // a capsule of no thickness has no surface to meet
    btVector3 q = o;
    // Leaves q as the offset from the nearest point of the inner segment; within r of that segment
    // is inside.
    q[up] -= std::clamp(o[up], -halfHeight, halfHeight);
    if (q.length2() <= r * r) return false;   // starts inside
    btScalar best = BT_LARGE_FLOAT;
    btVector3 op = o, dp = d;
    op[up] = dp[up] = 0;
    const btScalar a = dp.length2();
    // Dropping the up component leaves dp shorter than unit length, so the full quadratic with a
    // is needed. A ray along the axis makes a vanish and can meet only the ends.
    if (a > SIMD_EPSILON) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[up] + d[up] * hit;
            // The wall is endless in this test, so hits past the straight part are left to the end
            // spheres.
            if (hit >= 0 && along >= -halfHeight && along <= halfHeight) {
                best = hit;
                n = (op + dp * hit) / r;
            }
        }
    }
    for (btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        btScalar hit;
        btVector3 normal;
        if (RaySphere(o - centre, d, r, maxT, hit, normal) && hit < best) {
            best = hit;
            n = normal;
        }
    }
    if (best > maxT) return false;
    t = best;
    return true;
}

// A convex hull given by its face planes: where the ray crosses the last plane it enters through.
bool RayHull(const btVector3& o, const btVector3& d, const std::vector<btVector4>& planes, btScalar maxT, btScalar& t,
             btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    bool inside = true;
    for (const btVector4& p : planes) {
        const btVector3 normal(p.x(), p.y(), p.z());
        // Height of the origin over the face: positive is outside, and one such face is enough to
        // clear inside.
        const btScalar above = normal.dot(o) - p.w();
        const btScalar along = normal.dot(d);
        if (above > 0) inside = false;
        if (along == 0) {
            if (above > 0) return false;
            continue;
        }
        const btScalar cross = -above / along;
        // Moving against a face's normal enters its half space, moving with it leaves. The hull is
        // entered at the largest entering crossing, unless some face has been left before that.
        if (along < 0) {
            if (cross > enter) {
                enter = cross;
                n = normal;
            }
        } else {
            exit = std::min(exit, cross);
        }
        if (enter > exit) return false;
    }
    // An empty plane list would leave inside true and so always miss, which is why Test sends such
    // hulls to Bullet.
    if (inside || enter < 0 || enter > maxT) return false;
    t = enter;
    return true;
}

// Casts one ray through the broadphase: primitives are met exactly, meshes, terrains and hulls by
// Bullet. The nearest hit per collider, or only the nearest of all.
struct RayCaster final : btBroadphaseRayCallback {
    struct Hit {
        ColliderEntry* entry;
        btScalar distance;
        btVector3 normal;
    };

    RayCaster(const btVector3& from, const btVector3& dir, btScalar reach, uint32_t mask, bool all)
        : from(from), dir(dir), reach(reach), best(reach), mask(mask), all(all) {
        // Bullet's box test multiplies by the inverse direction; a very large number stands for
        // the inverse of zero.
        auto inverse = [](btScalar v) { return v == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / v; };
        m_rayDirectionInverse.setValue(inverse(dir.x()), inverse(dir.y()), inverse(dir.z()));
        m_signs[0] = m_rayDirectionInverse.x() < 0;
        m_signs[1] = m_rayDirectionInverse.y() < 0;
        m_signs[2] = m_rayDirectionInverse.z() < 0;
        // In units of dir, which has unit length, so this is a plain distance.
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(*object, *compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i), i);
        } else {
            Test(*object, *shape, object->getWorldTransform(), -1);
        }
        return true;
    }

    // A shape tells its colliders' layer: only a hit looks up which collider it is.
    void Test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world, int child) {
        const ColliderShape* built = ShapeOf(&shape);
        if (!built || !(PhysicsLayers::Group(built->layer) & mask)) return;
        const btScalar limit = all ? reach : best;
        const btVector3 o = world.invXform(from);
        const btMatrix3x3& basis = world.getBasis();
        const btVector3 d(basis.tdotx(dir), basis.tdoty(dir), basis.tdotz(dir));
        btScalar t = 0;
        btVector3 n;
        bool hit = false;
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), limit, t, n);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), limit, t, n);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                hit = RayCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), limit, t, n);
                break;
            }
            case CONVEX_HULL_SHAPE_PROXYTYPE:
                if (built->planes.empty()) return TestByBullet(object, shape, world, child);
                hit = RayHull(o, d, built->planes, limit, t, n);
                break;
            default: return TestByBullet(object, shape, world, child);
        }
        if (hit) Offer(EntryOf(&object, child), t, world.getBasis() * n);
    }

    void TestByBullet(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world,
                      int child) {
        // Triangles and thin hulls: Bullet's own test, front faces only, up to the nearest so far.
        const btScalar limit = all ? reach : best;
        const btVector3 to = from + dir * limit;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to),
                                        const_cast<btCollisionObject*>(&object), &shape, world, cb);
        if (!cb.hasHit() || StartsInside(shape, world, from)) return;
        Offer(EntryOf(&object, child), cb.m_closestHitFraction * limit, cb.m_hitNormalWorld);
    }

    void Offer(ColliderEntry* e, btScalar distance, const btVector3& normal) {
        if (!e) return;
        if (!all) {
            if (nearest.entry && distance >= best) return;
            best = distance;
            nearest = {e, distance, normal};
            return;
        }
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.entry == e; });
        if (it == hits.end())
            hits.push_back({e, distance, normal});
        else if (distance < it->distance)
            *it = {e, distance, normal};
    }

    btVector3 from, dir;
    btScalar reach, best;
    uint32_t mask;
    bool all;
    Hit nearest{nullptr, 0, btVector3(0, 0, 0)};   // closest mode
    std::vector<Hit> hits;                          // every collider's nearest, in all mode
};

// Whether a sphere (centre and radius in the shape's frame) touches a convex shape as Bullet's own
// contact test meets them: boxes and hulls rounded by their margin, capsules and spheres exactly.
// Hulls are first looked at through their faces, which settle most of them without a distance search.
bool SphereTouches(const btCollisionShape& shape, const ColliderShape* built, const btTransform& world,
                   const btVector3& centre, btScalar r) {
    const btVector3 p = world.invXform(centre);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto& box = static_cast<const btBoxShape&>(shape);
            const btVector3& h = box.getHalfExtentsWithoutMargin();
            btVector3 outside(0, 0, 0);
            for (int i = 0; i < 3; ++i) outside[i] = std::max(std::fabs(p[i]) - h[i], btScalar(0));
            const btScalar reach = r + box.getMargin();
            return outside.length2() <= reach * reach;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar reach = r + static_cast<const btSphereShape&>(shape).getRadius();
            return p.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            btVector3 q = p;
            q[c.getUpAxis()] -= std::clamp(p[c.getUpAxis()], -c.getHalfHeight(), c.getHalfHeight());
            const btScalar reach = r + c.getRadius();
            return q.length2() <= reach * reach;
        }
        default: break;
    }
    if (!shape.isConvex()) return false;
    const auto& convex = static_cast<const btConvexShape&>(shape);
    if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE && built && !built->planes.empty()) {
        // The faces are the mesh's own hull, which holds Bullet's rounded one: beyond a face by more
        // than the radius is apart; behind every face by the margin is inside the hull's core.
        btScalar above = -BT_LARGE_FLOAT;
        for (const btVector4& f : built->planes) above = std::max(above, btVector3(f.x(), f.y(), f.z()).dot(p) - f.w());
        if (above > r) return false;
        if (above <= -convex.getMargin()) return true;
    }
    if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
        // A corner of the hull's core within the radius and the margin: the sphere touches it.
        const auto& hull = static_cast<const btConvexHullShape&>(shape);
        const btScalar reach = r + convex.getMargin();
        const btVector3& scale = hull.getLocalScalingNV();
        const btVector3* points = hull.getUnscaledPoints();
        for (int i = 0; i < hull.getNumPoints(); ++i)
            if ((points[i] * scale - p).length2() <= reach * reach) return true;
    }
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(centre, r, &convex, world, results) <= 0;
}

// The square distance from `p` to the nearest point of a triangle.
btScalar TriangleDistance2(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return ap.length2();
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return bp.length2();
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return (a + ab * (d1 / (d1 - d3)) - p).length2();
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return cp.length2();
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return (a + ac * (d2 / (d2 - d6)) - p).length2();
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0)
        return (b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6))) - p).length2();
    const btScalar sum = va + vb + vc;
    if (!(sum > 0)) return BT_LARGE_FLOAT;
    return (a + ab * (vb / sum) + ac * (vc / sum) - p).length2();
}

// Whether a sphere touches any triangle of a mesh or terrain, as Bullet's sphere-triangle test
// has it: a triangle of no area touches nothing, any other within the radius does.
struct TriangleToucher final : btTriangleCallback {
    TriangleToucher(const btVector3& centre, btScalar r) : centre(centre), r2(r * r) {}
    void processTriangle(btVector3* t, int, int) override {
        if (touched) return;
        if ((t[1] - t[0]).cross(t[2] - t[0]).length2() < SIMD_EPSILON * SIMD_EPSILON) return;
        touched = TriangleDistance2(centre, t[0], t[1], t[2]) <= r2;
    }
    btVector3 centre;
    btScalar r2;
    bool touched = false;
};

bool SphereTouchesTriangles(const btConcaveShape& shape, const ColliderShape* built, const btTransform& world,
                            const btVector3& centre, btScalar r) {
    const btVector3 p = world.invXform(centre);
    if (shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
        // Every triangle lies in the mesh's own bounds: a sphere clear of them touches none. The
        // broadphase's bounds of a turned mesh, and a sphere's box, reach well beyond both.
        const auto& mesh = static_cast<const btTriangleMeshShape&>(shape);
        const btVector3 &lo = mesh.getLocalAabbMin(), &hi = mesh.getLocalAabbMax();
        btVector3 outside(0, 0, 0);
        bool boxHolds = true;   // the sphere's box holds the whole mesh
        for (int i = 0; i < 3; ++i) {
            outside[i] = std::max({lo[i] - p[i], p[i] - hi[i], btScalar(0)});
            boxHolds = boxHolds && std::max(std::fabs(lo[i] - p[i]), std::fabs(hi[i] - p[i])) <= r;
        }
        if (outside.length2() > r * r) return false;
        // Bullet's walk would hand over every triangle: look at them straight, up to the first
        // that touches.
        if (boxHolds && built && built->meshVertices && built->meshIndices) {
            TriangleToucher toucher(p, r);
            btVector3 t[3];
            for (int k = 0; k < built->meshTriangles && !toucher.touched; ++k) {
                for (int v = 0; v < 3; ++v) {
                    const btScalar* at = built->meshVertices + 3 * static_cast<size_t>(built->meshIndices[3 * k + v]);
                    t[v].setValue(at[0], at[1], at[2]);
                }
                toucher.processTriangle(t, 0, k);
            }
            return toucher.touched;
        }
    }
    const btVector3 reach(r, r, r);
    TriangleToucher toucher(p, r);
    shape.processAllTriangles(&toucher, p - reach, p + reach);
    return toucher.touched;
}

// The same for a height field, read straight from its samples: only the cells under the sphere's
// bounds, each split into the two triangles Bullet's own walk makes of it (across from (x, j + 1)
// to (x + 1, j)), and no call per triangle.
bool SphereTouchesField(const btHeightfieldTerrainShape& field, int cells, const btTransform& world,
                        const btVector3& centre, btScalar r) {
    const btVector3 p = world.invXform(centre);
    const btVector3& scale = field.getLocalScaling();
    if (cells < 1 || !(scale.x() > 0) || !(scale.z() > 0)) return false;
    btVector3 corner;
    field.getVertex(0, 0, corner);
    // The cells [lo, hi) along one axis that the bounds [at - r, at + r] reach, in grid units.
    auto span = [&](btScalar at, btScalar origin, btScalar step, int& lo, int& hi) {
        const btScalar a = (at - r - origin) / step, b = (at + r - origin) / step;
        if (!(b >= 0) || !(a <= static_cast<btScalar>(cells))) return false;   // also when not a number
        lo = std::min(static_cast<int>(std::floor(std::max(a, btScalar(0)))), cells - 1);
        hi = std::min(static_cast<int>(std::floor(std::min(b, static_cast<btScalar>(cells)))) + 1, cells);
        return true;
    };
    int x0, x1, j0, j1;
    if (!span(p.x(), corner.x(), scale.x(), x0, x1) || !span(p.z(), corner.z(), scale.z(), j0, j1)) return false;
    TriangleToucher toucher(p, r);
    btVector3 t[3];
    for (int j = j0; j < j1 && !toucher.touched; ++j)
        for (int x = x0; x < x1 && !toucher.touched; ++x) {
            field.getVertex(x, j, t[0]);
            field.getVertex(x, j + 1, t[1]);
            field.getVertex(x + 1, j, t[2]);
            toucher.processTriangle(t, 0, 0);
            t[0] = t[2];
            field.getVertex(x + 1, j + 1, t[2]);
            toucher.processTriangle(t, 0, 0);
        }
    return toucher.touched;
}

// Every collider a sphere touches: the broadphase's bounds, then each shape exactly; shapes of
// other kinds through Bullet's own test of the pair.
struct OverlapQuery final : btBroadphaseAabbCallback {
    struct PairResult final : btCollisionWorld::ContactResultCallback {
        explicit PairResult(OverlapQuery& query) : query(query) {}
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            if (cp.getDistance() > 0) return 0;
            query.Found(EntryOf(w0->getCollisionObject() == &*query.probe ? w1 : w0));
            return 0;
        }
        OverlapQuery& query;
    };

    OverlapQuery(btCollisionWorld& world, const btVector3& centre, btScalar radius, uint32_t mask,
                 std::vector<ColliderEntry*>& found)
        : world(world), centre(centre), radius(radius), mask(mask), found(found) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) || !proxy->m_clientObject) return true;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            // A shape tells its colliders' layer: only a touch looks up which collider it is.
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape& child = *compound->getChildShape(i);
                const ColliderShape* built = ShapeOf(&child);
                if (Wanted(built) && SphereTouches(child, built, object->getWorldTransform() * compound->getChildTransform(i),
                                                   centre, radius))
                    Found(EntryOf(object, i));
            }
            return true;
        }
        const ColliderShape* built = ShapeOf(shape);
        if (!Wanted(built)) return true;
        const int type = shape->getShapeType();
        if (shape->isConvex()) {
            if (SphereTouches(*shape, built, object->getWorldTransform(), centre, radius)) Found(EntryOf(object, -1));
        } else if (type == TERRAIN_SHAPE_PROXYTYPE && built->fieldCells > 0) {
            if (SphereTouchesField(static_cast<const btHeightfieldTerrainShape&>(*shape), built->fieldCells,
                                   object->getWorldTransform(), centre, radius))
                Found(EntryOf(object, -1));
        } else if (type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == TERRAIN_SHAPE_PROXYTYPE) {
            if (SphereTouchesTriangles(static_cast<const btConcaveShape&>(*shape), built, object->getWorldTransform(),
                                       centre, radius))
                Found(EntryOf(object, -1));
        } else {
            if (!probe) {   // made only for the shapes Bullet tests itself
                sphere.emplace(radius);
                probe.emplace();
                probe->setCollisionShape(&*sphere);
                probe->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
            }
            PairResult result(*this);
            world.contactPairTest(&*probe, object, result);
        }
        return true;
    }

    bool Wanted(const ColliderShape* s) const { return s && (PhysicsLayers::Group(s->layer) & mask); }
    bool Wanted(const ColliderEntry* e) const { return e && (PhysicsLayers::Group(e->layer) & mask); }
    void Found(ColliderEntry* e) {
        if (Wanted(e)) found.push_back(e);
    }

    btCollisionWorld& world;
    std::optional<btSphereShape> sphere;
    std::optional<btCollisionObject> probe;
    btVector3 centre;
    btScalar radius;
    uint32_t mask;
    std::vector<ColliderEntry*>& found;
};

// A ray worth casting: finite origin and direction, a direction of some length, a positive reach.
bool RayArguments(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
                  btVector3& unit) {
    const float length2 = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    // Written as negated comparisons so that NaN fails too. A direction so short that its square
    // becomes 0, or so long that it overflows, is refused; an infinite maxDistance is allowed.
    if (!(length2 > 0) || !IsFinite(length2) || !IsFinite(origin) || !(maxDistance > 0)) return false;
    const float inverse = 1 / std::sqrt(length2);
    from.setValue(origin.x, origin.y, origin.z);
    unit.setValue(direction.x * inverse, direction.y * inverse, direction.z * inverse);
    return true;
}

RaycastHit MakeHit(const RayCaster::Hit& h, const btVector3& from, const btVector3& unit) {
    RaycastHit hit;
    hit.distance = h.distance;
    hit.point = FromBt(from + unit * h.distance);
    // A normal of almost no length is passed on as it is, since normalizing would divide by nearly
    // zero.
    hit.normal = FromBt(h.normal.fuzzyZero() ? h.normal : h.normal.normalized());
    hit.collider = h.entry->collider;
    return hit;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit) {
    btVector3 from, unit;
    if (!RayArguments(origin, direction, maxDistance, from, unit)) return false;
    impl->Flush();
    // A finite end point is needed even for an infinite ray. With a Reach of 20.9, infinity
    // becomes 20.9, while a distance of 600 is used unchanged.
    const float reach = maxDistance > kLongRay ? std::min(maxDistance, impl->Reach(origin)) : maxDistance;
    RayCaster caster(from, unit, reach, static_cast<uint32_t>(layerMask), false);
    impl->broadphase.rayTest(from, from + unit * reach, caster);
    if (!caster.nearest.entry) return false;
    // The caller may pass null to ask only whether something is hit; on a miss the target is not
    // written.
    if (hit) *hit = MakeHit(caster.nearest, from, unit);
    return true;
}

// Gives one hit per collider, nearest first, or an empty list for arguments not worth casting.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
    btVector3 from, unit;
    if (!RayArguments(origin, direction, maxDistance, from, unit)) return {};
    impl->Flush();
    const float reach = maxDistance > kLongRay ? std::min(maxDistance, impl->Reach(origin)) : maxDistance;
    RayCaster caster(from, unit, reach, static_cast<uint32_t>(layerMask), true);
    impl->broadphase.rayTest(from, from + unit * reach, caster);
    std::stable_sort(caster.hits.begin(), caster.hits.end(), [](const RayCaster::Hit& x, const RayCaster::Hit& y) {
        // Equal distances fall back to the colliders' order, so the result does not depend on how
        // the broadphase was walked.
        return x.distance != y.distance ? x.distance < y.distance : x.entry->order < y.entry->order;
    });
    std::vector<RaycastHit> hits;
    for (auto& h : caster.hits) hits.push_back(MakeHit(h, from, unit));
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    if (!IsFinite(position) || !IsFinite(radius) || radius < 0) return {};
    impl->Flush();
    const btScalar r = std::max(radius, kMinQueryRadius);
    const btVector3 centre = ToBt(position);
    std::vector<ColliderEntry*>& found = impl->overlapping;
    found.clear();
    OverlapQuery query(impl->world, centre, r, static_cast<uint32_t>(layerMask), found);
    impl->broadphase.aabbTest(centre - btVector3(r, r, r), centre + btVector3(r, r, r), query);
    std::sort(found.begin(), found.end(), [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderEntry* e : found) out.push_back(e->collider);
    return out;
}

}  // namespace engine
