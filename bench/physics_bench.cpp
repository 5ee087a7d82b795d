// One ray cast through the physics facade against a bare Bullet rayTest on the same world, for
// every kind of collider: boxes, spheres, capsules, convex hulls and meshes (1,000 of each, some
// turned, a few on bodies) and terrain tiles, each kind on a layer of its own so a ray meets one
// kind only. An overlap sphere through the facade is set against the broadphase's bounds query
// alone, for the same sphere and layer. Repetitions run interleaved and each ratio is the median
// of theirs.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/Rocks.h"

namespace {

using test::RockPoints;
using test::RockTriangles;

constexpr int kPerKind = 1000;
constexpr int kTerrainTiles = 9;      // 3 x 3 tiles of 100 x 100 units
// Samples along one side of a tile: 65 x 65 gives the 4,225 heights that SetHeights receives for
// each tile.
constexpr int kTerrainResolution = 65;
constexpr int kRays = 512;
constexpr float kRayLength = 150;
constexpr double kGoal = 1.2;
constexpr double kOverlapGoal = 1.5;
constexpr float kOverlapRadius = 6;   // an animal's senses reach
constexpr int kRepetitions = 5;

// The order matters. The constructor's collider loop runs from Box to Mesh and leaves out Terrain,
// which is built as tiles; the other loops run up to KindCount. The values also index kKindNames
// and Scene::rays and pick the layer, so a new kind needs a name in the same position.
enum Kind { Box, Sphere, Capsule, Hull, Mesh, Terrain, KindCount };
const char* const kKindNames[KindCount] = {"box", "sphere", "capsule", "hull", "mesh", "terrain"};
// Gives layers 8 (box) to 13 (terrain). The queries shift 1 by this to get their mask, so hulls,
// on layer 11, are asked for with 1 << 11 = 2048.
int LayerOf(Kind k) { return 8 + k; }

struct Ray {
    engine::Vector3 origin, direction;
};

// A wooded hunting ground of 300 x 300 units, the same every run.
struct Scene {
    // Declared before the runtime, which holds its address, so it is built first and destroyed
    // last.
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    // Owns the meshes that the mesh colliders point to. Each is allocated on its own, so its
    // address stays the same when the vector grows.
    std::vector<std::unique_ptr<engine::Mesh>> meshes;
    std::vector<Ray> rays[KindCount];
    std::vector<engine::Vector3> probes;   // overlap spheres' centres

    Scene() {
        // One generator with a fixed seed feeds every draw below, so an added, removed or
        // reordered draw changes all that follows it, and the timings no longer compare with
        // earlier runs.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-150, 150), up(0, 12), unit(-1, 1), size(0.5f, 4);
        const std::vector<int> rockTriangles = RockTriangles();
        for (int kind = Box; kind <= Mesh; ++kind)
            for (int i = 0; i < kPerKind; ++i) {
                auto& go = engine::GameObject::Create(kKindNames[kind]);
                go.layer(LayerOf(static_cast<Kind>(kind)));
                go.transform().position({across(rng), up(rng), across(rng)});
                go.transform().rotation(engine::Quat::Euler(0, 180 * unit(rng), 20 * unit(rng)));
                switch (kind) {
                    case Box: go.AddComponent<engine::BoxCollider>().size({size(rng), size(rng), size(rng)}); break;
                    case Sphere: go.AddComponent<engine::SphereCollider>().radius(size(rng) * 0.5f); break;
                    case Capsule: {
                        auto& trunk = go.AddComponent<engine::CapsuleCollider>();
                        // With size between 0.5 and 4, radii run from 0.1 to 0.8 and the heights
                        // below from 1.5 to 12.
                        trunk.radius(size(rng) * 0.2f);
                        trunk.height(size(rng) * 3);
                        break;
                    }
                    case Hull: {
                        auto& rock = go.AddComponent<engine::MeshCollider>();
                        rock.convex(true);
                        // The triangle list is empty because a convex hull is defined by its
                        // points alone.
                        rock.SetGeometry(RockPoints(rng, size(rng) * 0.5f), {});
                        break;
                    }
                    // Only Mesh reaches this case, as the loop ends there. All these meshes use
                    // the same triangle indices; only their vertices differ.
                    default: {
                        engine::Mesh& m = *meshes.emplace_back(std::make_unique<engine::Mesh>());
                        m.vertices = RockPoints(rng, size(rng) * 0.5f);
                        m.triangles = rockTriangles;
                        go.AddComponent<engine::MeshCollider>().sharedMesh(&m);
                        break;
                    }
                }
                // Every twentieth object gets a body: 50 of each kind, 200 in all, with meshes
                // left out. The bodies are kinematic so that the step at the end does not make
                // them fall away from where they were placed.
                if (i % 20 == 0 && kind != Mesh) go.AddComponent<engine::Rigidbody>().isKinematic(true);
            }
        std::uniform_real_distribution<float> bump(0, 1);
        for (int t = 0; t < kTerrainTiles; ++t) {
            auto& go = engine::GameObject::Create("terrain");
            go.layer(LayerOf(Terrain));
            // Tiles are laid out in rows of three: tile 5 has column 2 and row 1, so it goes to
            // (50, 0, -50). The 100 here is the tile size given to SetHeights, and the two must
            // change together or the tiles overlap or part.
            go.transform().position({-150 + 100.f * static_cast<float>(t % 3), 0, -150 + 100.f * static_cast<float>(t / 3)});
            std::vector<float> heights(kTerrainResolution * kTerrainResolution);
            for (size_t h = 0; h < heights.size(); ++h)
                heights[h] = 0.5f + 0.3f * std::sin(static_cast<float>(h % kTerrainResolution) * 0.3f) + 0.2f * bump(rng);
            go.AddComponent<engine::TerrainCollider>().SetHeights(kTerrainResolution, {100, 10, 100}, std::move(heights));
        }
        for (int kind = Box; kind < KindCount; ++kind)
            for (int i = 0; i < kRays; ++i) {
                const engine::Vector3 from{across(rng), up(rng), across(rng)};
                // Ground is met looking down; everything else across the ground.
                const float dip = kind == Terrain ? -0.3f - bump(rng) : unit(rng) * 0.2f;
                // The direction must have length 1: RawRay multiplies it by kRayLength to find the
                // ray's end, and ReportAgreement compares distances measured along it. Before
                // normalising, dip is -0.3 to -1.3 for terrain and within 0.2 of level for the
                // rest.
                rays[kind].push_back({from, engine::Vec::Normalized({unit(rng), dip, unit(rng)})});
            }
        // There are as many probes as rays of one kind, which is why ReportAgreement prints kRays
        // as the total for both.
        for (int i = 0; i < kRays; ++i) probes.push_back({across(rng), up(rng) * 0.5f, across(rng)});
        runtime.Step(0.02);   // everything is in the Bullet world
    }
};

// Built on the first call and kept until the program ends. Callers take the scene before they ask
// for the physics world, since it is the scene that starts the runtime and fills that world.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Bullet's own closest-hit ray test, kept to one layer as the facade's mask keeps it.
bool RawRay(btDiscreteDynamicsWorld& world, const Ray& r, Kind kind, btScalar* distance) {
    const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
    const engine::Vector3 end = r.origin + r.direction * kRayLength;
    const btVector3 to(end.x, end.y, end.z);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // All group bits are set, so no object's own mask turns the ray away and the layer mask below
    // alone decides what it can hit.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = 1 << LayerOf(kind);
    world.rayTest(from, to, cb);
    // The fraction is of the whole ray: 0.2 means 30 units. On a miss Bullet leaves it at 1, so
    // the distance reads 150 and only the return value tells a miss from a hit at the far end.
    if (distance) *distance = cb.m_closestHitFraction * kRayLength;
    return cb.hasHit();
}

void FacadeRaycast(benchmark::State& state, Kind kind) {
    Scene& scene = TheScene();
    const std::vector<Ray>& rays = scene.rays[kind];
    const int mask = 1 << LayerOf(kind);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = rays[i++ % rays.size()];
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength, mask);
        benchmark::DoNotOptimize(hit);
    }
    // RawRayTest reports the same share, so the two can be compared to see that both paths did
    // like work.
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RawRayTest(benchmark::State& state, Kind kind) {
    Scene& scene = TheScene();
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Get().bulletWorld();
    const std::vector<Ray>& rays = scene.rays[kind];
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        hits += RawRay(world, rays[i++ % rays.size()], kind, nullptr);
        benchmark::ClobberMemory();
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void FacadeOverlap(benchmark::State& state, Kind kind) {
    Scene& scene = TheScene();
    const int mask = 1 << LayerOf(kind);
    size_t i = 0, found = 0;
    for (auto _ : state) {
        // The vector is made and freed inside the timed loop, so the facade's cost includes
        // returning its result.
        const std::vector<engine::Collider*> colliders =
            engine::Physics::OverlapSphere(scene.probes[i++ % scene.probes.size()], kOverlapRadius, mask);
        found += colliders.size();
        benchmark::DoNotOptimize(colliders.data());
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// The broadphase alone: the objects of the layer whose bounds meet the sphere's.
struct BoundsCount final : btBroadphaseAabbCallback {
    explicit BoundsCount(int mask) : mask(mask) {}
    bool process(const btBroadphaseProxy* proxy) override {
        // The broadphase hands over objects of every layer, so the layer is tested here, by the
        // bit that RawRay's mask also relies on.
        if (proxy->m_collisionFilterGroup & mask) ++count;
        return true;
    }
    int mask;
    size_t count = 0;
};

void RawBoundsQuery(benchmark::State& state, Kind kind) {
    Scene& scene = TheScene();
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Get().bulletWorld();
    size_t i = 0, found = 0;
    const btVector3 reach(kOverlapRadius, kOverlapRadius, kOverlapRadius);
    for (auto _ : state) {
        const engine::Vector3& p = scene.probes[i++ % scene.probes.size()];
        const btVector3 centre(p.x, p.y, p.z);
        BoundsCount bounds(1 << LayerOf(kind));
        // The query box is the cube around the sphere, 12 units a side: a probe at (10, 3, 0) asks
        // for (4, -3, -6) to (16, 9, 6). Bounds can meet where shapes do not, so the count found
        // may exceed FacadeOverlap's.
        world.getBroadphase()->aabbTest(centre - reach, centre + reach, bounds);
        found += bounds.count;
        benchmark::DoNotOptimize(bounds.count);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// Bullet's full contact test of the sphere: the colliders touched, as the facade must find them.
size_t ContactCount(btDiscreteDynamicsWorld& world, const engine::Vector3& p, Kind kind) {
    btSphereShape sphere(kOverlapRadius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
    struct Touched final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                 const btCollisionObjectWrapper* w1, int, int) override {
            // Bullet can also report pairs that are close but apart, with a positive distance;
            // these are not touching and are left out.
            if (cp.getDistance() > 0) return 0;
            // One collider per object, or per child of a compound; a mesh's triangles count as their mesh.
            const btCollisionObjectWrapper* w = w0->getCollisionObject() == probe ? w1 : w0;
            // Climbs to the outermost wrapper and remembers the one just below it. For a triangle
            // of a mesh, w ends at the mesh and below at the triangle; the mesh is no compound, so
            // its own shape is recorded. For a compound, below is the child that was touched.
            const btCollisionObjectWrapper* below = nullptr;
            while (w->m_parent) below = w, w = w->m_parent;
            shapes.push_back(w->getCollisionShape()->isCompound() && below ? below->getCollisionShape()
                                                                           : w->getCollisionShape());
            return 0;
        }
        const btCollisionObject* probe = nullptr;
        std::vector<const btCollisionShape*> shapes;
    } touched;
    touched.probe = &probe;
    touched.m_collisionFilterMask = 1 << LayerOf(kind);
    world.contactTest(&probe, touched);
    // A shape is recorded once per contact point, and unique drops only neighbouring repeats, so
    // equal pointers are first brought together: A, B, A becomes A, A, B and counts as 2.
    std::sort(touched.shapes.begin(), touched.shapes.end());
    return static_cast<size_t>(std::unique(touched.shapes.begin(), touched.shapes.end()) - touched.shapes.begin());
}

// Both paths must answer the same question: the same ray hits within a few centimetres (Bullet's
// own casts carry its collision margin and round a hull's edges; the facade meets boxes, spheres,
// capsules and hulls exactly).
void ReportAgreement() {
    Scene& scene = TheScene();
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Get().bulletWorld();
    for (int kind = Box; kind < KindCount; ++kind) {
        int differ = 0, hits = 0;
        for (const Ray& r : scene.rays[kind]) {
            engine::RaycastHit hit;
            const bool facade = engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength, 1 << LayerOf(static_cast<Kind>(kind)));
            btScalar distance = 0;
            const bool raw = RawRay(world, r, static_cast<Kind>(kind), &distance);
            hits += facade;
            // A ray differs if only one path hits, or if both hit more than 0.03 units apart:
            // 42.00 against 42.02 agrees, against 42.05 does not. Distances count only when both
            // hit, as a miss has none to compare.
            if (facade != raw || (facade && std::fabs(hit.distance - distance) > 0.03f)) ++differ;
        }
        std::printf("%-8s rays answered differently by the two paths: %d of %d (%d hit)\n", kKindNames[kind], differ,
                    kRays, hits);
        int overlapsDiffer = 0;
        size_t found = 0;
        for (const engine::Vector3& p : scene.probes) {
            const size_t facade = engine::Physics::OverlapSphere(p, kOverlapRadius, 1 << LayerOf(static_cast<Kind>(kind))).size();
            found += facade;
            // Only the number of colliders is compared, not which ones they are.
            if (facade != ContactCount(world, p, static_cast<Kind>(kind))) ++overlapsDiffer;
        }
        std::printf("%-8s overlap spheres answered differently than by Bullet's contact test: %d of %d (%zu found)\n",
                    kKindNames[kind], overlapsDiffer, kRays, found);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Runs before the benchmarks, so the scene is already built when timing starts. It only
    // prints: differences do not change the exit status.
    ReportAgreement();
    // Each pair: the measured path, its baseline, the ratio's label and its goal.
    struct Pair {
        // This and the baseline are prefixes; the kind's name is added to make the full benchmark
        // name, such as "FacadeRaycast/box".
        const char* measured;
        const char* baseline;
        const char* label;
        void (*measure)(benchmark::State&, Kind);
        void (*base)(benchmark::State&, Kind);
        double goal;
    };
    const Pair pairs[] = {
        {"FacadeRaycast/", "RawRayTest/", "raycast facade / raw rayTest, ", FacadeRaycast, RawRayTest, kGoal},
        {"FacadeOverlap/", "RawBoundsQuery/", "overlap sphere / bounds query alone, ", FacadeOverlap, RawBoundsQuery,
         kOverlapGoal},
    };
    // Holds three strings for each pair and kind, in the order measured, baseline, label, while
    // goals holds one number for the three. Two pairs of six kinds make 36 names and 12 goals.
    std::vector<std::string> names;
    std::vector<double> goals;
    for (const Pair& p : pairs)
        for (int kind = Box; kind < KindCount; ++kind) {
            names.push_back(p.measured + std::string(kKindNames[kind]));
            names.push_back(p.baseline + std::string(kKindNames[kind]));
            names.push_back(p.label + std::string(kKindNames[kind]));
            goals.push_back(p.goal);
            benchmark::RegisterBenchmark(names[names.size() - 3].c_str(), p.measure, static_cast<Kind>(kind));
            benchmark::RegisterBenchmark(names[names.size() - 2].c_str(), p.base, static_cast<Kind>(kind));
        }
    // Filled only after names has stopped growing: a push_back that reallocates moves the strings
    // and can invalidate c_str pointers taken before it.
    std::vector<bench::Ratio> ratios;
    // Steps from one group of three to the next, and i / 3 finds its goal: i = 18 is
    // "FacadeOverlap/box", whose goal is goals[6], 1.5.
    for (size_t i = 0; i < names.size(); i += 3)
        ratios.push_back({names[i + 2].c_str(), names[i].c_str(), names[i + 1].c_str(), goals[i / 3]});
    return bench::RunAndPrintRatios(argc, argv, ratios, kRepetitions);
}
