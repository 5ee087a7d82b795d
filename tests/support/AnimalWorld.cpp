/*
 * Builds animals, bullets, guns and a floor for hunt tests, and records bus events as text. The
 * constructor registers the component types first, since objects made later depend on them, then
 * subscribes the recorders that write to the trace through Note. Animals and bullets are put
 * together switched off and go live once their fields are set: MakeAnimal does this around
 * NewAnimalObject, and Fire does it by itself.
 */
#include "tests/support/AnimalWorld.h"

#include "engine/core/Type.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/PresentTypes.h"
#include "game/hunt/animals/RegisterAnimals.h"
#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/PhysicsScene.h"

namespace test {

hunt::StageConfig Stage(hunt::AnimalStage stage, float seconds, float moveSpeed) {
    hunt::StageConfig c;
    c.name = std::string(hunt::AnimalStageName(stage));
    c.stage = stage;
    c.fixedStageTime = true;
    // Equal bounds leave no spread, so a stage lasts exactly the given seconds and tests can count
    // on it.
    c.minTime = c.maxTime = seconds;
    c.moveSpeed = moveSpeed;
    return c;
}

std::vector<hunt::StageConfig> AllStages(float seconds) {
    std::vector<hunt::StageConfig> out;
    for (int i = 0; i < hunt::AnimalStageCount; ++i) {
        auto s = static_cast<hunt::AnimalStage>(i);
        // Stages in which the animal stands its ground get speed 0; the others move at 3.
        const bool still = s == hunt::AnimalStage::IDLE || s == hunt::AnimalStage::HIT || s == hunt::AnimalStage::DEAD ||
                           s == hunt::AnimalStage::ATTACK || s == hunt::AnimalStage::ATTACK_IDLE ||
                           s == hunt::AnimalStage::EATING;
        out.push_back(Stage(s, seconds, still ? 0 : 3));
    }
    return out;
}

void MakeBitingBear(hunt::Animal& x) {
    // Replaces the default stages, so run this as the setup of MakeAnimal, which fills them in
    // just before. At 100 s a stage does not run out during a short test; only ATTACK_IDLE is cut
    // to 2 s.
    x.stages = AllStages(100);
    x.canAttack = x.canAttackPlayer = true;
    x.attackLayerMask = 1 << PlayerLayer;
    x.attackChance = 1;
    x.attackDamage = 30;
    for (auto& s : x.stages)
        if (s.stage == hunt::AnimalStage::ATTACK_IDLE) s.minTime = s.maxTime = 2;
}

AnimalWorld::AnimalWorld() {
    engine::RegisterPhysicsTypes();
    engine::RegisterPresentTypes();
    hunt::RegisterAnimalTypes();
    engine::TypeRegistry::Add<TestGun>();
    engine::TypeRegistry::Add<TestPlayerEntity>();
    using hunt::GlobalEvents;
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](hunt::Animal& a, hunt::Bullet&) {
        Note("hit " + a.gameObject().name + " dead=" + std::to_string(a.IsDead() ? 1 : 0) + " stage=" +
             std::string(hunt::AnimalStageName(a.Stage())));
    }));
    subscriptions.push_back(GlobalEvents::onBulletDrop.Subscribe(
        [this](hunt::GunBehaviour*, hunt::Bullet&, engine::Vector3) { Note("drop"); }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe(
        [this](hunt::Animal& a) { Note("pickup " + a.gameObject().name); }));
}

// The handlers hold this, so they go before the trace and the base world do.
AnimalWorld::~AnimalWorld() { subscriptions.clear(); }

engine::GameObject& AnimalWorld::NewAnimalObject(engine::Vector3 position, engine::Transform* parent) {
    auto& go = engine::GameObject::Create("Animal", parent);
    // Off while it is being built, so that nothing wakes before the zones exist; MakeAnimal
    // switches it on.
    go.SetActive(false);
    go.layer(AnimalLayer);
    go.transform().position(position);
    AddBody(go, 100, true, false);
    auto& body = engine::GameObject::Create("Body", &go.transform());
    body.layer(AnimalLayer);
    AddBox(body, {1, 1, 2});
    body.AddComponent<hunt::AnimalHit>().type = hunt::HitType::BODY;
    auto& head = engine::GameObject::Create("Head", &go.transform());
    head.layer(AnimalLayer);
    // The head spans y 0.7 to 1.3, while the body box ends at y 0.5. The two do not touch, so a
    // level shot at y 1 meets the head alone.
    head.transform().localPosition({0, 1, 1.2f});
    AddSphere(head, 0.3f);
    head.AddComponent<hunt::AnimalHit>().type = hunt::HitType::HEAD;
    return go;
}

hunt::Bullet& AnimalWorld::Fire(engine::Vector3 from, engine::Vector3 direction, hunt::GunBehaviour* gun, int damage,
                                float penetration) {
    auto& go = engine::GameObject::Create("Bullet");
    go.SetActive(false);
    go.transform().position(from);
    go.transform().forward(direction);
    AddBody(go, 0.01f, false, false);
    auto& bullet = go.AddComponent<hunt::Bullet>();
    bullet.damage = damage;
    bullet.penetrationValue = penetration;
    bullet.collisionMask = ~0;
    // Position, heading, damage and mask are set by now, as the bullet may act on them once it is
    // live. The owner follows after that and may be null.
    go.SetActive(true);
    bullet.SetOwner(gun);
    return bullet;
}

TestGun& AnimalWorld::Gun(int damage, float soundDistance) {
    auto& go = engine::GameObject::Create("Gun");
    auto& gun = go.AddComponent<TestGun>();
    gun.damage = damage;
    gun.shootSoundDistance = soundDistance;
    return gun;
}

engine::GameObject& AnimalWorld::Ground() {
    auto& go = engine::GameObject::Create("Ground");
    go.layer(GroundLayer);
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0.
    go.transform().position({0, -0.5f, 0});
    AddBox(go, {2000, 1, 2000});
    return go;
}

engine::GameObject& AnimalWorld::EffectTemplate(const std::string& name) {
    auto& go = engine::GameObject::Create(name);
    go.AddComponent<engine::ParticleSystem>();
    // Create places the object in the live world; the move takes it to the template scene, to be
    // copied from there.
    runtime.MoveToScene(go, runtime.TemplateScene());
    return go;
}

// Returns the first zone of that type, or null if the animal has none.
hunt::AnimalHit* ZoneOf(hunt::Animal& animal, hunt::HitType type) {
    for (auto* zone : animal.GetComponentsInChildren<hunt::AnimalHit>(true))
        if (zone->type == type) return zone;
    return nullptr;
}

}  // namespace test
