/*
 * Checks that a routine host switches itself back on when it is disabled or deactivated, without
 * losing the routines it runs, and that it stays down when it is really being destroyed. The first
 * test counts the ticks of an endless routine across a switch-off. The second puts a helper on the
 * same object that counts enables and works against being revived, then ends the object in four
 * ways.
 */
#include "game/hunt/core/RoutineHost.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::GameObject;
using engine::Ref;
using hunt::RoutineHost;

// Hides its object whenever it is switched off, as panels and helpers often do.
class Hider : public engine::Behaviour {
    ENGINE_TYPE(Hider, engine::Behaviour)
public:
    // Must point at a counter before the object becomes active, because OnEnable writes through it
    // without a check.
    int* enables = nullptr;

protected:
    void OnEnable() override { ++*enables; }
    void OnDisable() override { gameObject().SetActive(false); }
};

// Counts before its first wait and then once a frame, so the counter shows whether the host is
// still driving it.
engine::Routine Count(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await engine::NextFrame();
    }
}

TEST(RoutineHost, ComesBackWhenSwitchedOffAndKeepsHostingRoutines) {
    test::HuntWorld world;
    struct Case {
        const char* what;
        std::function<void(RoutineHost&)> switchOff;
    } cases[] = {
        {"disabled", [](RoutineHost& h) { h.SetEnabled(false); }},
        {"deactivated", [](RoutineHost& h) { h.gameObject().SetActive(false); }},
    };
    for (const auto& c : cases) {
        auto& host = GameObject::Create("host").AddComponent<RoutineHost>();
        int ticks = 0;
        host.StartCoroutine(Count(&ticks));

        c.switchOff(host);

        EXPECT_TRUE(host.enabled()) << c.what;
        EXPECT_TRUE(host.gameObject().activeSelf()) << c.what;
        EXPECT_TRUE(host.isActiveAndEnabled()) << c.what;
        // Taken after the switch-off, so the check below measures the next frame alone: exactly
        // one more tick, neither none nor two.
        const int before = ticks;
        world.Step();
        EXPECT_EQ(ticks, before + 1) << c.what;   // the routine started before keeps running
        engine::Destroy(&host.gameObject());
        world.Step();
    }
}

TEST(RoutineHost, NeverComesBackWhileBeingDestroyedOrUnloaded) {
    struct Case {
        const char* what;
        std::function<void(test::HuntWorld&, RoutineHost&)> end;
    } cases[] = {
        {"object destroyed", [](test::HuntWorld&, RoutineHost& h) { engine::Destroy(&h.gameObject()); }},
        {"parent destroyed", [](test::HuntWorld&, RoutineHost& h) { engine::Destroy(h.gameObject().parent()); }},
        {"component destroyed", [](test::HuntWorld&, RoutineHost& h) { engine::Destroy(&h); }},
        {"scene unloaded",
         [](test::HuntWorld& w, RoutineHost&) { w.runtime.GoLive(w.runtime.ReplaceActiveScene("next", 1)); }},
    };
    for (const auto& c : cases) {
        test::HuntWorld world;
        int enables = 0;
        auto& parent = GameObject::Create("parent");
        // The object starts inactive so that the counter can be set and both components added
        // before any OnEnable runs.
        auto& go = test::HuntWorld::Inactive("host");
        go.transform().SetParent(&parent.transform());
        go.AddComponent<Hider>().enables = &enables;
        auto& host = go.AddComponent<RoutineHost>();
        go.SetActive(true);
        // Tests empty once the host is gone, whereas the plain reference above must not be used
        // after the destroy.
        Ref<RoutineHost> ref(&host);

        c.end(world, host);
        world.StepFrames(2);

        EXPECT_FALSE(ref) << c.what;
        // The single enable comes from SetActive(true) above. A host that revived its object on
        // the way down would make it two.
        EXPECT_EQ(enables, 1) << c.what << ": nothing on the object was switched back on";
        // The message is built only when the check fails, which means the log has lines, so
        // front() is not asked of an empty list.
        EXPECT_TRUE(world.log.Lines().empty()) << c.what << ": " << world.log.Texts().front();
    }
}

}  // namespace
