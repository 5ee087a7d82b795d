// How the physics step, adding/removing colliders and a scene change scale with the scene: 100 to
// 100k colliders, a tenth of them in touching trigger pairs (a zone and a kinematic body inside it),
// the rest unmoving rocks. In the moving case every body is an animal (a body with a box and a
// sphere below it) that game code moves every step, wandering inside its zone. The step and adding/removing are compared with Bullet's own on a bare
// world holding the same objects, and the step is watched for heap allocations.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchRatio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/AllocationCount.h"

namespace {

// Every allocation of ours goes through operator new (counted by the tests' own counter);
// Bullet's through its own aligned allocator.
std::atomic<long> bulletAllocations{0};

constexpr float kDt = 0.02f;
constexpr float kSpacing = 4;   // grid cells far enough apart that neighbours never touch
constexpr double kRatioGoal = 2.0;
constexpr double kFlatGoal = 2.0;
const int kSizes[] = {100, 1000, 10000, 100000};

void* BulletAlloc(size_t size) {
    bulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) { std::free(p); }

int Pairs(int n) { return n / 20; }   // two colliders each: a tenth of the scene

btVector3 Cell(int i, int n) {
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    return btVector3(static_cast<float>(i % side) * kSpacing, 0, static_cast<float>(i / side) * kSpacing);
}

engine::Vector3 Where(int i, int n) {
    const btVector3 c = Cell(i, n);
    return {c.x(), c.y(), c.z()};
}

// Where a wandering animal stands at a step: inside its zone, a little further each step.
btVector3 Wander(const btVector3& home, int step) {
    const float t = static_cast<float>(step) * kDt;
    return home + btVector3(0.3f * std::sin(t), 0, 0.3f * std::cos(1.3f * t));
}

// The scene through the engine.
// Builds in the current runtime.
struct SceneObjects {
    explicit SceneObjects(int n, bool animals = false) {
        const int pairs = Pairs(n);
        for (int i = 0; i < pairs; ++i) {
            auto& zone = engine::GameObject::Create("zone");
            zone.transform().position(Where(i, n));
            auto& box = zone.AddComponent<engine::BoxCollider>();
            box.size({2, 2, 2});
            box.isTrigger(true);
            auto& deer = engine::GameObject::Create("deer");
            deer.transform().position(Where(i, n));
            if (animals) {
                auto& torso = engine::GameObject::Create("torso", &deer.transform());
                torso.AddComponent<engine::BoxCollider>().size({0.4f, 0.4f, 0.8f});
                auto& head = engine::GameObject::Create("head", &deer.transform());
                head.transform().localPosition({0, 0.3f, 0.5f});
                head.AddComponent<engine::SphereCollider>().radius(0.2f);
                herd.push_back(&deer.transform());
            } else {
                deer.AddComponent<engine::SphereCollider>().radius(0.5f);
            }
            deer.AddComponent<engine::Rigidbody>().isKinematic(true);
        }
        for (int i = 2 * pairs; i < n; ++i) {
            auto& rock = engine::GameObject::Create("rock");
            rock.transform().position(Where(i - pairs, n));
            rock.AddComponent<engine::BoxCollider>();
        }
        for (int i = 0; i < 3; ++i) Step();   // every pair has begun
        for (engine::Transform* t : herd) homes.push_back(t->position());
    }
    static void Step() { engine::PhysicsWorld::Get().Step(kDt); }
    // Game code moves every animal, as its behaviour does each frame.
    void Move() {
        ++steps;
        for (size_t i = 0; i < herd.size(); ++i) {
            const btVector3 p = Wander(btVector3(homes[i].x, homes[i].y, homes[i].z), steps);
            herd[i]->position({p.x(), p.y(), p.z()});
        }
    }
    std::vector<engine::Transform*> herd;
    std::vector<engine::Vector3> homes;
    int steps = 0;
};

struct EngineScene {
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    SceneObjects objects;

    explicit EngineScene(int n, bool animals = false) : objects(n, animals) {}
    void Step() { objects.Step(); }
};

// The same objects in a bare Bullet world, set up as well as Bullet allows: unmoving objects
// asleep and their bounds left alone, the triggers' pairs found and tested by Bullet's own step.
struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape zoneShape{btVector3(1, 1, 1)};
    btBoxShape rockShape{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape deerShape{0.5f};
    btBoxShape torsoShape{btVector3(0.2f, 0.2f, 0.4f)};
    btSphereShape headShape{0.2f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::pair<btRigidBody*, btVector3>> herd;   // and each one's home
    int steps = 0;

    explicit BulletScene(int n, bool animals = false) {
        world.setForceUpdateAllAabbs(false);
        const int pairs = Pairs(n);
        for (int i = 0; i < pairs; ++i) {
            auto zone = std::make_unique<btCollisionObject>();
            zone->setCollisionShape(&zoneShape);
            zone->setWorldTransform(btTransform(btQuaternion::getIdentity(), Cell(i, n)));
            zone->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            zone->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(zone.get(), 1, -1);
            objects.push_back(std::move(zone));
            btCollisionShape* shape = &deerShape;
            if (animals) {
                auto& compound = compounds.emplace_back(std::make_unique<btCompoundShape>(true, 2));
                compound->addChildShape(btTransform::getIdentity(), &torsoShape);
                compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0.5f)), &headShape);
                shape = compound.get();
            }
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
            auto deer = std::make_unique<btRigidBody>(info);
            if (animals) herd.emplace_back(deer.get(), Cell(i, n));
            deer->setWorldTransform(btTransform(btQuaternion::getIdentity(), Cell(i, n)));
            deer->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            deer->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(deer.get(), 1, -1);
            objects.push_back(std::move(deer));
        }
        for (int i = 2 * pairs; i < n; ++i) {
            auto rock = std::make_unique<btCollisionObject>();
            rock->setCollisionShape(&rockShape);
            rock->setWorldTransform(btTransform(btQuaternion::getIdentity(), Cell(i - pairs, n)));
            rock->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            rock->forceActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(rock.get(), 1, -1);
            objects.push_back(std::move(rock));
        }
        for (int i = 0; i < 3; ++i) Step();
    }
    ~BulletScene() {
        for (auto& o : objects) {
            if (auto* body = btRigidBody::upcast(o.get()))
                world.removeRigidBody(body);
            else
                world.removeCollisionObject(o.get());
        }
    }
    void Step() { world.stepSimulation(kDt, 0, kDt); }
    void Move() {
        ++steps;
        for (auto& [body, home] : herd) body->setWorldTransform(btTransform(btQuaternion::getIdentity(), Wander(home, steps)));
    }
};

int64_t StepIterations(int n) { return std::max<int64_t>(20, 2'000'000 / n); }

void EngineStep(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
}

void BulletStep(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.Step();
}

void EngineMovingStep(benchmark::State& state) {
    EngineScene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        scene.objects.Move();
        scene.Step();
    }
}

void BulletMovingStep(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        scene.Move();
        scene.Step();
    }
}

// A scene change in the engine's way: every object of the scene disabled, then destroyed. Only the
// change is timed; the scene (with its trigger pairs begun) is built again before each.
void EngineSceneChange(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    for (auto _ : state) {
        state.PauseTiming();
        SceneObjects scene(n);
        state.ResumeTiming();
        runtime.GoLive(runtime.ReplaceActiveScene("next", 1));
    }
}

// Colliders added to objects that exist, brought into the world, and taken out in random order.
void EngineAddRemove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::ManualClock clock;
    engine::Runtime runtime{&clock};
    std::vector<engine::BoxCollider*> rocks;
    for (int i = 0; i < n; ++i) {
        auto& rock = engine::GameObject::Create("rock");
        rock.transform().position(Where(i, n));
        rocks.push_back(&rock.AddComponent<engine::BoxCollider>());
        rocks.back()->SetEnabled(false);
    }
    std::mt19937 rng(3);
    std::vector<engine::BoxCollider*> order = rocks;
    for (auto _ : state) {
        for (auto* r : rocks) r->SetEnabled(true);
        engine::PhysicsWorld::Get().SyncTransforms();
        std::shuffle(order.begin(), order.end(), rng);
        for (auto* r : order) r->SetEnabled(false);
    }
}

void BulletAddRemove(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::mt19937 rng(3);
    std::vector<size_t> order(static_cast<size_t>(n));
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::vector<std::unique_ptr<btBoxShape>> shapes(order.size());
    std::vector<std::unique_ptr<btCollisionObject>> rocks(order.size());
    for (auto _ : state) {
        // The shape and object each collider needs, as the engine makes them.
        for (int i = 0; i < n; ++i) {
            shapes[static_cast<size_t>(i)] = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
            auto& rock = rocks[static_cast<size_t>(i)] = std::make_unique<btCollisionObject>();
            rock->setCollisionShape(shapes[static_cast<size_t>(i)].get());
            rock->setWorldTransform(btTransform(btQuaternion::getIdentity(), Cell(i, n)));
            rock->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world.addCollisionObject(rock.get(), 1, -1);
        }
        std::shuffle(order.begin(), order.end(), rng);
        for (size_t i : order) {
            world.removeCollisionObject(rocks[i].get());
            rocks[i].reset();
            shapes[i].reset();
        }
    }
}

int64_t AddRemoveIterations(int n) { return std::max<int64_t>(3, 1'000'000 / n); }
int64_t SceneChangeIterations(int n) { return std::max<int64_t>(3, 300'000 / n); }

// The median time of one benchmark at one size, in nanoseconds; 0 when it did not run.
double MedianAt(const bench::TimesReporter& r, const char* name, int n, int64_t iterations) {
    auto it = r.repetitions.find(std::string(name) + "/" + std::to_string(n) + "/iterations:" + std::to_string(iterations));
    return it == r.repetitions.end() ? 0 : bench::Median(it->second);
}

// Per object costs of one path and its baseline at every size, their ratio and how flat each is.
void PrintScaling(const bench::TimesReporter& r, const char* title, const char* ours, const char* theirs,
                  int64_t (*iterations)(int)) {
    std::printf("\n%s (ns per collider; median of repetitions)\n", title);
    std::printf("%10s %12s %12s %8s\n", "colliders", "engine", "bullet", "ratio");
    double lo = 0, hi = 0, blo = 0, bhi = 0, worst = 0;
    for (int n : kSizes) {
        const double a = MedianAt(r, ours, n, iterations(n)) / n;
        const double b = MedianAt(r, theirs, n, iterations(n)) / n;
        if (a <= 0 || b <= 0) {
            std::printf("%10d not measured\n", n);
            continue;
        }
        std::printf("%10d %12.1f %12.1f %7.2fx\n", n, a, b, a / b);
        lo = lo == 0 ? a : std::min(lo, a);
        hi = std::max(hi, a);
        blo = blo == 0 ? b : std::min(blo, b);
        bhi = std::max(bhi, b);
        worst = std::max(worst, a / b);
    }
    if (lo <= 0) return;
    std::printf("engine largest / smallest per collider: %.2fx (goal <= %.1fx)%s; bullet's own: %.2fx\n", hi / lo,
                kFlatGoal, hi / lo <= kFlatGoal ? "" : " MISSED", bhi / blo);
    std::printf("engine / bullet, worst size: %.2fx (goal <= %.1fx)%s\n", worst, kRatioGoal,
                worst <= kRatioGoal ? "" : " MISSED");
}

// Per object cost of a path with no baseline at every size, and how flat it is.
void PrintFlat(const bench::TimesReporter& r, const char* title, const char* name, int64_t (*iterations)(int)) {
    std::printf("\n%s (ns per collider; median of repetitions)\n", title);
    double lo = 0, hi = 0;
    for (int n : kSizes) {
        const double a = MedianAt(r, name, n, iterations(n)) / n;
        if (a <= 0) {
            std::printf("%10d not measured\n", n);
            continue;
        }
        std::printf("%10d %12.1f\n", n, a);
        lo = lo == 0 ? a : std::min(lo, a);
        hi = std::max(hi, a);
    }
    if (lo > 0)
        std::printf("engine largest / smallest per collider: %.2fx (goal <= %.1fx)%s\n", hi / lo, kFlatGoal,
                    hi / lo <= kFlatGoal ? "" : " MISSED");
}

// A step in a scene where nothing is made or destroyed should not touch the heap.
void ReportAllocations() {
    constexpr int kSteps = 20;
    EngineScene scene(10000);
    const test::AllocationCount ours;
    const long bullet = bulletAllocations.load();
    for (int i = 0; i < kSteps; ++i) scene.Step();
    const double perStepOurs = static_cast<double>(ours.Calls()) / kSteps;
    const double perStepBullet = static_cast<double>(bulletAllocations.load() - bullet) / kSteps;
    std::printf("heap allocations per step, 10k colliders, %d touching trigger pairs, nothing created: %.1f by the "
                "engine (goal 0)%s, %.1f inside Bullet\n",
                Pairs(10000), perStepOurs, perStepOurs == 0 ? "" : " MISSED", perStepBullet);
}

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    for (int n : kSizes) {
        benchmark::RegisterBenchmark("EngineStep", EngineStep)->Arg(n)->Iterations(StepIterations(n));
        benchmark::RegisterBenchmark("BulletStep", BulletStep)->Arg(n)->Iterations(StepIterations(n));
        benchmark::RegisterBenchmark("EngineMovingStep", EngineMovingStep)->Arg(n)->Iterations(StepIterations(n));
        benchmark::RegisterBenchmark("BulletMovingStep", BulletMovingStep)->Arg(n)->Iterations(StepIterations(n));
        benchmark::RegisterBenchmark("EngineAddRemove", EngineAddRemove)->Arg(n)->Iterations(AddRemoveIterations(n));
        benchmark::RegisterBenchmark("BulletAddRemove", BulletAddRemove)->Arg(n)->Iterations(AddRemoveIterations(n));
        benchmark::RegisterBenchmark("EngineSceneChange", EngineSceneChange)->Arg(n)->Iterations(SceneChangeIterations(n));
    }
    auto reporter = bench::RunBenchmarks(argc, argv, 3);
    if (!reporter) return 1;
    PrintScaling(*reporter, "physics step, a tenth of the colliders in touching trigger pairs", "EngineStep", "BulletStep",
                 StepIterations);
    PrintScaling(*reporter, "physics step, every body an animal moved by game code every step", "EngineMovingStep",
                 "BulletMovingStep", StepIterations);
    PrintScaling(*reporter, "adding and removing colliders", "EngineAddRemove", "BulletAddRemove", AddRemoveIterations);
    PrintFlat(*reporter, "scene change: every object disabled and destroyed, a tenth in touching trigger pairs",
              "EngineSceneChange", SceneChangeIterations);
    ReportAllocations();
    return 0;
}
