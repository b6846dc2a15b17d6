// Helpers for physics tests: objects with shapes and bodies, and a component that records
// every contact message it gets.
#pragma once

#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/WorldFixture.h"

#include <string>
#include <vector>

namespace ty::test {

// Records "enter:Other", "exit:Other", "hit:Other" with the other collider's object name.
class ContactLog : public Component {
  public:
    // Messages of all kinds go into this one list in the order they arrive, so a test can check
    // their order and count as well as the names.
    std::vector<std::string> lines;
    // Overwritten by each hit, so it holds the latest collision alone.
    Collision lastCollision;
    void OnTriggerEnter(Collider& o) override { lines.push_back("enter:" + o.gameObject()->name); }
    void OnTriggerExit(Collider& o) override { lines.push_back("exit:" + o.gameObject()->name); }
    void OnCollisionEnter(Collision& c) override {
        lines.push_back("hit:" + c.gameObject->name);
        lastCollision = c;
    }
};

// Box and Sphere give an object a collider but no body; Kinematic adds the body, so each test
// chooses which shapes are static and which are movers.
class PhysicsTest : public WorldTest {
  protected:
    PhysicsTest() { world.SetFixedDeltaTime(kFrame); } // one fixed step per frame

    // The size is the full extent: a box at z 20 with size.z 0.2 runs from 19.9 to 20.1.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetLocalPosition(pos);
        auto* c = go->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return go;
    }
    GameObject* Sphere(const std::string& name, Vector3 pos, float radius, bool trigger = false) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetLocalPosition(pos);
        auto* c = go->AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return go;
    }
    // Without gravity, and kinematic, the object stays where the test's transform calls put it
    // instead of falling between steps.
    static Rigidbody* Kinematic(GameObject* go) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return rb;
    }
    static ContactLog* Log(GameObject* go) { return go->AddComponent<ContactLog>(); }
    PhysicsWorld& physics() { return world.System<PhysicsWorld>(); }
};

} // namespace ty::test
