// The physics step and ray casts on a road of static trigger volumes, ours and Bullet's.
//
// The world: N unit boxes in rows along +z, five lanes by two heights (rows 2 units
// apart), and 20 kinematic trigger boxes that ride the lanes 0.2 units a step, wrapping
// at the road's end. One step moves them and reads out what overlaps. Rays: 10,000
// closest-hit casts of 50 units from random points on the road in random directions.
// Bullet is set up at its best for this: a btCollisionWorld on btDbvtBroadphase, only
// active objects' boxes updated, static volumes asleep, the tree optimised after set-up.
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#ifdef TY_HAVE_BULLET
#include <btBulletCollisionCommon.h>
#endif

namespace ty {
namespace {

// Builds one road twice, in this engine and in Bullet, from shared helpers that depend on nothing
// but an index and N. Both sides therefore get the same boxes, rides and rays, and the counters of
// paired benchmarks can be laid side by side. Each road is built outside the timed loop, and its
// constructor ends with a first collision pass. The trigger benchmarks then call Step, which moves
// the riders before detecting overlaps; the ray benchmarks never step and cast against the road as
// built.
constexpr int kMovers = 20;
constexpr float kMoverStep = 0.2f;
constexpr float kRowSpacing = 2.0f;
constexpr int kRays = 10000;
constexpr float kRayLength = 50.0f;

// Ten boxes fill a row: the lane changes fastest, then the height. For i = 17 that gives row 1,
// lane 2, level 1, so the box sits at {0, 2.5, 2}.
Vector3 StaticPosition(int i) {
    int row = i / 10, lane = i % 5, level = (i / 5) % 2;
    return {static_cast<float>(lane - 2) * 2.0f, 0.5f + 2.0f * static_cast<float>(level),
            static_cast<float>(row) * kRowSpacing};
}
// Rounds up to whole rows, so a part-filled last row still counts: 100 boxes give 20 units, 101
// give 22.
float RoadLength(int n) { return static_cast<float>((n + 9) / 10) * kRowSpacing; }
// Lane and height repeat every ten riders, so riders that share both start half a road apart and,
// moving in lockstep, do not meet. The 0.37 keeps the 0.2 steps from landing on exact face contact
// with a box 1 unit away: from row 0 the distances go 0.97, then 1.17. With n = 100, rider 3
// starts at {2, 2.5, 3.37}.
Vector3 MoverStart(int i, int n) {
    return {static_cast<float>(i % 5 - 2) * 2.0f, i % 2 == 0 ? 0.5f : 2.5f,
            RoadLength(n) * static_cast<float>(i) / kMovers + 0.37f};
}
// Subtracts the length instead of resetting to 0, which keeps the spacing between riders: on a
// 20-unit road 20.17 becomes 0.17. One subtraction is enough as long as a step is shorter than the
// road.
float Wrap(float z, int n) { return z > RoadLength(n) ? z - RoadLength(n) : z; }

// Parallel arrays: from[i] and dir[i] are one ray, and dir is of unit length.
struct RaySet {
    std::vector<Vector3> from, dir;
};
RaySet MakeRays(int n) {
    // The fixed seed gives both engines the same rays for the same n.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-6, 6), y(-1, 4), z(0, RoadLength(n)), u(-1, 1);
    RaySet r;
    while (static_cast<int>(r.from.size()) < kRays) {
        Vector3 d{u(rng), u(rng), u(rng)};
        float len = glm::length(d);
        // Keeping only points inside the unit ball removes the cube's corners, which would favour
        // diagonals: {0.9, 0.9, 0.1} has length 1.28 and is drawn again. The lower bound keeps the
        // division below away from zero.
        if (len < 0.1f || len > 1.0f) continue; // uniform directions
        r.from.push_back({x(rng), y(rng), z(rng)});
        r.dir.push_back(d / len);
    }
    return r;
}

// ---------------------------------------------------------------- ours

struct OverlapCounter : Component {
    // Has to be set before the first step that can report a trigger, since the callbacks
    // dereference it unchecked.
    int64_t* events = nullptr;
    void OnTriggerEnter(Collider&) override { ++*events; }
    void OnTriggerExit(Collider&) override { ++*events; }
};

// The counters inside the world hold the address of the events member, so a road must stay where
// it was built.
struct OurRoad {
    World world;
    PhysicsWorld& physics = world.System<PhysicsWorld>();
    std::vector<Transform*> movers;
    int64_t events = 0;
    int n;

    explicit OurRoad(int count) : n(count) {
        GameObject* road = world.CreateObject("Road");
        for (int i = 0; i < n; ++i) {
            GameObject* go = world.CreateObject("Volume", road->transform());
            go->transform()->SetLocalPosition(StaticPosition(i));
            go->AddComponent<BoxCollider>()->isTrigger = true;
        }
        for (int i = 0; i < kMovers; ++i) {
            GameObject* go = world.CreateObject("Rider");
            go->transform()->SetLocalPosition(MoverStart(i, n));
            go->AddComponent<BoxCollider>()->isTrigger = true;
            auto* rb = go->AddComponent<Rigidbody>();
            rb->isKinematic = true;
            // Only riders carry a counter, so a rider meeting a volume adds one event, not two.
            go->AddComponent<OverlapCounter>()->events = &events;
            movers.push_back(go->transform());
        }
        physics.FixedStep(world, 0.02); // builds the static tree
    }
    // Riders have no parent, so their local z is also their z along the road.
    void Step() {
        for (Transform* t : movers) {
            Vector3 p = t->localPosition();
            p.z = Wrap(p.z + kMoverStep, n);
            t->SetLocalPosition(p);
        }
        physics.FixedStep(world, 0.02);
    }
};

void BM_TriggerStep(benchmark::State& state) {
    OurRoad road(static_cast<int>(state.range(0)));
    int64_t overlaps = 0;
    for (auto _ : state) {
        road.Step();
        // Read after every step, because the number of pairs changes as riders pass rows and wrap.
        overlaps += static_cast<int64_t>(road.physics.triggerPairCount());
    }
    benchmark::DoNotOptimize(overlaps);
    state.counters["overlaps/step"] =
        static_cast<double>(overlaps) / static_cast<double>(state.iterations());
    state.counters["events/step"] =
        static_cast<double>(road.events) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    OurRoad road(n);
    RaySet rays = MakeRays(n);
    int64_t hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i)
            hits +=
                road.physics.Raycast({rays.from[size_t(i)], rays.dir[size_t(i)]}, kRayLength).hit;
    // Counts rays, not passes, so the reported rate is rays per second.
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hit%"] =
        100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast)->Arg(10000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- Bullet

#ifdef TY_HAVE_BULLET

struct BulletRoad {
    btDefaultCollisionConfiguration config;
    // Each member is built from the addresses of those above it, so the declaration order matters.
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    // Bullet takes half extents, so 0.5 makes a box 1 unit wide. All objects share this one shape.
    btBoxShape unitBox{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btCollisionObject*> movers;
    int n;

    explicit BulletRoad(int count) : n(count) {
        // Bullet refreshes every object's bounds on each pass by default; turned off, a pass
        // refreshes only active objects, here the 20 riders.
        world.setForceUpdateAllAabbs(false);
        auto add = [&](Vector3 p, bool moving) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(&unitBox);
            o->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            if (moving) {
                o->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
                // Riders must stay active: Bullet skips the bounds of sleeping objects and drops
                // pairs in which both sides sleep.
                o->setActivationState(DISABLE_DEACTIVATION);
                world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter,
                                         btBroadphaseProxy::AllFilter);
                movers.push_back(o.get());
            } else {
                o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                     btCollisionObject::CF_NO_CONTACT_RESPONSE);
                o->setActivationState(ISLAND_SLEEPING);
                // The mask leaves out the static group, so neighbouring volumes never form pairs
                // with each other.
                world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                         btBroadphaseProxy::AllFilter ^
                                             btBroadphaseProxy::StaticFilter);
            }
            objects.push_back(std::move(o));
        };
        for (int i = 0; i < n; ++i)
            add(StaticPosition(i), false);
        for (int i = 0; i < kMovers; ++i)
            add(MoverStart(i, n), true);
        world.updateAabbs();
        // Runs once all objects are inserted, so the rebuilt tree covers the whole road.
        broadphase.optimize();
        world.performDiscreteCollisionDetection();
    }
    int Step() {
        for (btCollisionObject* o : movers) {
            // A reference into the object: setOrigin below moves the object itself, and the
            // detection pass then picks up the new bounds.
            btTransform& t = o->getWorldTransform();
            btVector3 p = t.getOrigin();
            p.setZ(Wrap(p.z() + kMoverStep, n));
            t.setOrigin(p);
        }
        world.performDiscreteCollisionDetection();
        int overlaps = 0;
        // A manifold can exist for a pair whose bounds overlap without touching, so only those
        // with contacts count.
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
            if (dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++overlaps;
        return overlaps;
    }
};

void BM_BulletTriggerStep(benchmark::State& state) {
    BulletRoad road(static_cast<int>(state.range(0)));
    int64_t overlaps = 0;
    for (auto _ : state)
        overlaps += road.Step();
    benchmark::DoNotOptimize(overlaps);
    state.counters["overlaps/step"] =
        static_cast<double>(overlaps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BulletTriggerStep)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BulletRaycast(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    BulletRoad road(n);
    RaySet rays = MakeRays(n);
    int64_t hits = 0;
    for (auto _ : state)
        for (int i = 0; i < kRays; ++i) {
            Vector3 a = rays.from[size_t(i)], b = a + rays.dir[size_t(i)] * kRayLength;
            btVector3 from(a.x, a.y, a.z), to(b.x, b.y, b.z);
            // Needs to be new for every ray, because the callback keeps the closest hit found so
            // far and would cut the next ray short.
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            road.world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    state.SetItemsProcessed(state.iterations() * kRays);
    state.counters["hit%"] =
        100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations() * kRays);
}
BENCHMARK(BM_BulletRaycast)->Arg(10000)->Unit(benchmark::kMicrosecond);

#endif

} // namespace
} // namespace ty
