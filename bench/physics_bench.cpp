// One ray cast through the physics facade against a bare Bullet rayTest on the same world of
// 1,000 colliders (boxes, spheres and capsules, some turned, a few on bodies).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr int kColliders = 1000;
constexpr int kRays = 512;
constexpr float kRayLength = 150;
constexpr double kGoal = 1.2;

struct Ray {
    engine::Vector3 origin, direction;
};

// A wooded hunting ground of 300 x 300 units, the same every run.
struct Scene {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    std::vector<Ray> rays;

    Scene() {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> across(-150, 150), up(0, 12), unit(-1, 1), size(0.5f, 4);
        for (int i = 0; i < kColliders; ++i) {
            auto& go = engine::GameObject::Create("thing");
            go.transform().position({across(rng), up(rng), across(rng)});
            go.transform().rotation(engine::Quat::Euler(0, 180 * unit(rng), 20 * unit(rng)));
            switch (i % 3) {
                case 0: go.AddComponent<engine::BoxCollider>().size({size(rng), size(rng), size(rng)}); break;
                case 1: go.AddComponent<engine::SphereCollider>().radius(size(rng) * 0.5f); break;
                default: {
                    auto& trunk = go.AddComponent<engine::CapsuleCollider>();
                    trunk.radius(size(rng) * 0.2f);
                    trunk.height(size(rng) * 3);
                    break;
                }
            }
            if (i % 20 == 0) go.AddComponent<engine::Rigidbody>().isKinematic(true);
        }
        for (int i = 0; i < kRays; ++i) {
            const engine::Vector3 from{across(rng), up(rng), across(rng)};
            rays.push_back({from, engine::Vec::Normalized({unit(rng), unit(rng) * 0.2f, unit(rng)})});
        }
        runtime.Step(0.02);   // everything is in the Bullet world
    }
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

void FacadeRaycast(benchmark::State& state) {
    Scene& scene = TheScene();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        engine::RaycastHit hit;
        hits += engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(FacadeRaycast);

void RawRayTest(benchmark::State& state) {
    Scene& scene = TheScene();
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Get().bulletWorld();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = scene.rays[i++ % scene.rays.size()];
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const engine::Vector3 end = r.origin + r.direction * kRayLength;
        const btVector3 to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(RawRayTest);

// Both paths must answer the same question: the same ray hits within a few centimetres (Bullet's
// own casts carry its collision margin; the facade solves boxes, spheres and capsules exactly).
void ReportAgreement() {
    Scene& scene = TheScene();
    btDiscreteDynamicsWorld& world = engine::PhysicsWorld::Get().bulletWorld();
    int differ = 0;
    for (const Ray& r : scene.rays) {
        engine::RaycastHit hit;
        const bool facade = engine::Physics::Raycast(r.origin, r.direction, hit, kRayLength);
        const btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        const engine::Vector3 end = r.origin + r.direction * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, btVector3(end.x, end.y, end.z));
        world.rayTest(from, cb.m_rayToWorld, cb);
        const bool raw = cb.hasHit();
        if (facade != raw || (facade && std::fabs(hit.distance - cb.m_closestHitFraction * kRayLength) > 0.03f)) ++differ;
    }
    std::printf("rays answered differently by the two paths: %d of %d\n", differ, kRays);
}

}  // namespace

int main(int argc, char** argv) {
    ReportAgreement();
    return bench::RunAndPrintRatios(argc, argv, {{"raycast facade / raw rayTest", "FacadeRaycast", "RawRayTest", kGoal}});
}
