/*
 * Checks that physics components can be made by type name, filled from JSON and copied as part of
 * a template. The first test goes the way a scene file does: look the type up, add it to an
 * inactive object, read its fields, then activate. The second copies a parent and child linked by
 * a joint. Both finish with a ray, which shows that the values reached the physics world and not
 * just the components.
 */
#include <gtest/gtest.h>

#include "engine/core/FieldTable.h"
#include "engine/data/Instantiate.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::Spawn;

namespace {

TEST(PhysicsTypes, ScenesNameThePhysicsComponentsAndSetTheirFields) {
    test::World world;
    // Has to run before the lookups below, which go by name and give null for a type that is not
    // found.
    RegisterPhysicsTypes();
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "TerrainCollider",
                             "Rigidbody", "ConfigurableJoint", "Mesh"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;

    // Fields are read before the object goes live, as a scene file does.
    auto& crate = Spawn("crate", {0, 5, 0});
    crate.SetActive(false);
    // Adding by type entry is not typed at compile time; the cast gives null if the name made some
    // other class, and the assert below stops before it is used.
    auto* box = dynamic_cast<BoxCollider*>(crate.AddComponent(*TypeRegistry::Find("BoxCollider")));
    auto* body = dynamic_cast<Rigidbody*>(crate.AddComponent(*TypeRegistry::Find("Rigidbody")));
    ASSERT_TRUE(box && body);
    LoadContext ctx;
    ASSERT_TRUE(ReadFields(*box, Json::parse(R"({"size": [2, 1, 2], "center": [0, 0.5, 0]})"), ctx));
    // 80 is two flag bits, 64 + 16, which must read back as the X and Z rotation freezes combined.
    ASSERT_TRUE(ReadFields(*body, Json::parse(R"({"mass": 40, "isKinematic": true, "constraints": 80})"), ctx));
    crate.SetActive(true);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    // The centre is 5 + 0.5 and half the height is 0.5, so the top is at 6; with the center field
    // unread it would be at 5.5.
    EXPECT_NEAR(hit.point.y, 6, 1e-4);
    world.RunFor(0.5);   // kinematic: stays
    EXPECT_FLOAT_EQ(crate.transform().position().y, 5);
}

TEST(PhysicsTypes, ACopiedTemplateKeepsItsFieldsAndItsJointPointsIntoTheCopy) {
    test::World world;
    auto& original = Spawn("rig", {0, 0, 0});
    test::AddBox(original, {2, 1, 4});
    test::AddBody(original, 900, true);
    auto& tail = Spawn("tail", {0, 0, -5}, 0, &original);
    test::AddBox(tail, {2, 1, 3});
    test::AddBody(tail, 300, true);
    auto& joint = tail.AddComponent<ConfigurableJoint>();
    joint.connectedBody(original.GetComponent<Rigidbody>());
    joint.anchor({0, 0, 2});
    joint.xMotion(ConfigurableJointMotion::Locked);

    // Placed 50 away along x, so the ray further down can meet nothing of the original.
    GameObject* copy = Instantiate(original, {50, 0, 0}, Quat::Identity);
    ASSERT_TRUE(copy);
    GameObject* copiedTail = &copy->transform().Find("tail")->gameObject();
    EXPECT_FLOAT_EQ(copiedTail->GetComponent<Rigidbody>()->mass(), 300);
    EXPECT_EQ(copiedTail->GetComponent<BoxCollider>()->size(), Vector3(2, 1, 3));
    auto* copiedJoint = copiedTail->GetComponent<ConfigurableJoint>();
    // The joint has to follow the copy's own body; still holding the original's would tie the two
    // rigs together.
    EXPECT_EQ(copiedJoint->connectedBody(), copy->GetComponent<Rigidbody>());
    EXPECT_EQ(copiedJoint->xMotion(), ConfigurableJointMotion::Locked);
    RaycastHit hit;
    // The tail's box spans z -6.5 to -3.5 and the parent's -2 to 2, so this ray can hit just the
    // copied tail.
    ASSERT_TRUE(Physics::Raycast({50, 10, -5}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().parent(), copy);
}

}  // namespace
