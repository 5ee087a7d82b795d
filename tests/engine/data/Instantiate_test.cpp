/*
 * Checks that instantiating a template or a live object gives an independent copy whose lifecycle
 * has already run when the call returns. The tests build objects in the world's template scene,
 * where nothing wakes, and attach probe components that write their Awake and OnEnable calls to
 * one shared event list. Comparing that list with an expected sequence pins down the order of the
 * calls, while the fields of the probes show which references were remapped into the copy and
 * which were kept.
 */
#include "engine/data/Instantiate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/data/SceneFile.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Ref;

// Shared by the components and the tests, in call order. SetUp empties it, because a leftover
// entry from an earlier test would break the exact comparisons.
std::vector<std::string> events;

// Gives "-" for a root object. Recording the parent's name from Awake proves that the copy was
// attached before its lifecycle began, not afterwards.
std::string ParentName(const engine::Component& c) {
    auto* p = c.gameObject().parent();
    return p ? p->name : "-";
}

// Carries one field of each kind the copy has to handle: plain values, object references, a
// component reference and an event list. It logs its own lifecycle under its label.
class InstProbe : public engine::Behaviour {
    ENGINE_TYPE(InstProbe, engine::Behaviour)
public:
    std::string label;
    int power = 0;
    Ref<GameObject> target;          // inside the template or outside it
    Ref<GameObject> outside;
    Ref<InstProbe> partner;
    engine::EventList<> onFire;
    // Left out of Describe on purpose of counting calls: it shows which probe, the template's or
    // the copy's, a listener reached.
    int hits = 0;

    void Hit(int amount) { hits += amount; }

    // Names the members for the engine. Hit has to be listed as well, since the persistent
    // listener in the first test refers to it by the string "Hit".
    static void Describe(engine::FieldTable<InstProbe>& t) {
        t.Field("label", &InstProbe::label);
        t.Field("power", &InstProbe::power);
        t.Field("target", &InstProbe::target);
        t.Field("outside", &InstProbe::outside);
        t.Field("partner", &InstProbe::partner);
        t.Field("onFire", &InstProbe::onFire);
        t.Method("Hit", &InstProbe::Hit);
    }

protected:
    void Awake() override { events.push_back(label + " awake under " + ParentName(*this)); }
    void OnEnable() override { events.push_back(label + " enable"); }
};

// Instantiates another template while it is being enabled.
class InstSpawner : public engine::Behaviour {
    ENGINE_TYPE(InstSpawner, engine::Behaviour)
public:
    Ref<GameObject> spawn;
    // Set while the copy is being enabled, so the test can find the inner copy once the outer call
    // has returned.
    GameObject* spawned = nullptr;

    static void Describe(engine::FieldTable<InstSpawner>& t) { t.Field("spawn", &InstSpawner::spawn); }

protected:
    // The two events bracket the inner call, so whatever the inner copy logs must appear between
    // them if it finishes its lifecycle first.
    void OnEnable() override {
        events.push_back("spawner enable begins");
        if (spawn) spawned = engine::Instantiate(*spawn, &transform());
        events.push_back("spawner enable ends");
    }
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }

    // Makes a root in the template scene rather than the active one, which is what keeps its
    // components from waking.
    GameObject& Template(const std::string& name) {
        return engine::CreateRootObject(world.runtime.TemplateScene(), name);
    }
    // The label is assigned after the component is added. That is early enough for a template,
    // whose Awake does not run; the copy's Awake then finds the label already filled in.
    static InstProbe& Probe(GameObject& go, const std::string& label) {
        auto& p = go.AddComponent<InstProbe>();
        p.label = label;
        return p;
    }

    test::World world;
};

TEST_F(InstantiateTest, CopiesFieldsAndRemapsReferencesIntoTheCopy) {
    GameObject& outside = GameObject::Create("Outside");
    GameObject& deer = Template("Deer");
    deer.layer(9);
    deer.tag = "Animal";
    deer.transform().localScale({2, 2, 2});
    GameObject& head = GameObject::Create("Head", &deer.transform());
    head.transform().localPosition({0, 1.5f, 0.5f});
    GameObject& hidden = GameObject::Create("Hidden", &deer.transform());
    // The probe below this inactive object must be copied but stay silent, so "hidden" is absent
    // from the expected events.
    hidden.SetActive(false);
    Probe(hidden, "hidden");

    InstProbe& body = Probe(deer, "body");
    body.power = 7;
    body.target = &head;
    body.outside = &outside;
    InstProbe& headProbe = Probe(head, "head");
    body.partner = &headProbe;
    // Bound to the template's own head probe with the argument 3. In the copy the target has to
    // become the copied head, just as the plain references do.
    body.onFire.persistent.push_back({Ref<engine::Object>(&headProbe), "Hit", engine::MethodArg(3), false});
    body.onFire.AddListener([] { events.push_back("run-time listener"); });   // not part of the data
    InstProbe& off = Probe(head, "off");
    // A disabled component on an active object still wakes but is not enabled, so the copy logs
    // "off awake" with no "off enable" after it.
    off.SetEnabled(false);
    ASSERT_TRUE(events.empty()) << "a template never runs its lifecycle";

    GameObject* copy = engine::Instantiate(deer);

    ASSERT_NE(copy, nullptr);
    // Awake and enable ran inside the call, object by object, each with its parent already set.
    EXPECT_EQ(events, (std::vector<std::string>{"body awake under -", "body enable", "head awake under Deer(Clone)",
                                                 "head enable", "off awake under Deer(Clone)"}));
    EXPECT_EQ(copy->scene(), &world.runtime.ActiveScene());
    EXPECT_EQ(copy->name, "Deer(Clone)");
    EXPECT_EQ(copy->layer(), 9);
    EXPECT_EQ(copy->tag, "Animal");
    EXPECT_EQ(copy->transform().localScale(), engine::Vector3(2, 2, 2));
    ASSERT_EQ(copy->children().size(), 2u);
    GameObject& headCopy = *copy->children()[0];
    GameObject& hiddenCopy = *copy->children()[1];
    EXPECT_EQ(headCopy.name, "Head");
    EXPECT_EQ(headCopy.transform().localPosition(), engine::Vector3(0, 1.5f, 0.5f));
    EXPECT_FALSE(hiddenCopy.activeSelf());
    EXPECT_NE(hiddenCopy.GetComponent<InstProbe>(), nullptr);   // copied, but not awake (see events)

    auto* bodyCopy = copy->GetComponent<InstProbe>();
    auto headProbes = headCopy.GetComponents<InstProbe>();
    ASSERT_NE(bodyCopy, nullptr);
    ASSERT_EQ(headProbes.size(), 2u);
    EXPECT_EQ(bodyCopy->power, 7);
    EXPECT_EQ(bodyCopy->target.Get(), &headCopy) << "a reference into the template points into the copy";
    EXPECT_EQ(bodyCopy->partner.Get(), headProbes[0]);
    EXPECT_EQ(bodyCopy->outside.Get(), &outside) << "a reference out of the template is kept";
    EXPECT_TRUE(headProbes[0]->isActiveAndEnabled());
    EXPECT_FALSE(headProbes[1]->enabled());
    EXPECT_FALSE(headProbes[1]->isActiveAndEnabled());

    // The scene-bound listener calls the copy's head; run-time listeners stay with the template.
    ASSERT_EQ(bodyCopy->onFire.PersistentCount(), 1u);
    EXPECT_EQ(bodyCopy->onFire.RuntimeCount(), 0u);
    // Drops the lifecycle entries, so that anything in the list after Invoke could come only from
    // the run-time listener.
    events.clear();
    bodyCopy->onFire.Invoke();
    EXPECT_EQ(headProbes[0]->hits, 3);
    // Had the listener kept its old target, the 3 would have landed here on the template's head
    // and not on the copy.
    EXPECT_EQ(headProbe.hits, 0);
    EXPECT_TRUE(events.empty());

    // A live object copies the same way.
    GameObject* again = engine::Instantiate(*copy);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->name, "Deer(Clone)(Clone)");
    // The references are remapped once more: the second copy points to its own head, not to the
    // head of the copy it was made from.
    EXPECT_EQ(again->GetComponent<InstProbe>()->target.Get(), again->children()[0].get());

    // The template itself is untouched and still never live.
    EXPECT_EQ(deer.name, "Deer");
    EXPECT_EQ(body.target.Get(), &head);
    EXPECT_FALSE(body.isActiveAndEnabled());
}

// The spawner sits on the nest's root and the egg on a child, so the root is enabled before the
// egg wakes. The bird's whole lifecycle must therefore come between the spawner's two events, and
// the egg's must follow.
TEST_F(InstantiateTest, ACopyThatInstantiatesInItsEnableFinishesThatFirst) {
    GameObject& bird = Template("Bird");
    Probe(bird, "bird");
    GameObject& nest = Template("Nest");
    nest.AddComponent<InstSpawner>().spawn = &bird;
    Probe(GameObject::Create("Egg", &nest.transform()), "egg");

    GameObject* copy = engine::Instantiate(nest);

    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"spawner enable begins", "bird awake under Nest(Clone)", "bird enable",
                                                 "spawner enable ends", "egg awake under Nest(Clone)", "egg enable"}));
    GameObject* birdCopy = copy->GetComponent<InstSpawner>()->spawned;
    ASSERT_NE(birdCopy, nullptr);
    EXPECT_EQ(birdCopy->name, "Bird(Clone)");
    EXPECT_EQ(birdCopy->parent(), copy);
    EXPECT_EQ(copy->children().back().get(), birdCopy) << "added after the copy's own children";
}

// Two probes of the same type sit on the bullet. Passing the second one must copy the whole object
// and return the probe in the same place, which its label and power of 40 tell apart from the
// first.
TEST_F(InstantiateTest, PlacesTheCopyAtAWorldPoseAndReturnsTheMatchingComponent) {
    GameObject& bullet = Template("Bullet");
    bullet.transform().localPosition({5, 5, 5});
    bullet.transform().localScale({0.5f, 0.5f, 0.5f});
    Probe(bullet, "first");
    InstProbe& second = Probe(bullet, "second");
    second.power = 40;
    GameObject& gun = GameObject::Create("Gun");
    gun.transform().position({10, 0, 0});
    // The turned and shifted parent makes world and local poses differ. For a world yaw of 45
    // under a parent yaw of 90 the local yaw is -45, so a pose applied as local would fail the
    // checks below.
    gun.transform().eulerAngles({0, 90, 0});

    const engine::Vector3 muzzle{10, 1, 2};
    const engine::Quaternion aim = engine::Quat::Euler(0, 45, 0);
    InstProbe* shot = engine::Instantiate(second, muzzle, aim, &gun.transform());

    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->label, "second");
    EXPECT_EQ(shot->power, 40);
    GameObject& copy = shot->gameObject();
    EXPECT_EQ(copy.parent(), &gun);
    auto near = [](engine::Vector3 a, engine::Vector3 b) { return glm::length(a - b) < 1e-4f; };
    EXPECT_TRUE(near(copy.transform().position(), muzzle));
    // A quaternion and its negation describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_GT(std::abs(glm::dot(copy.transform().rotation(), aim)), 1 - 1e-5f);
    // The call passes a position and a rotation but no scale, so the scale comes from the
    // template.
    EXPECT_EQ(copy.transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));

    // Without a parent the copy stands where the original stands.
    GameObject* plain = engine::Instantiate(bullet);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->parent(), nullptr);
    EXPECT_TRUE(near(plain->transform().position(), {5, 5, 5}));
}

}  // namespace
