#include "platform/physics/PhysicsWorld.h"

#include "platform/ChangeMarks.h"
#include "platform/GameObject.h"
#include "platform/ScratchStack.h"
#include "platform/World.h"
#include "platform/physics/Bvh.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Shapes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace ty {

namespace {

constexpr size_t kValidationsPerStep = 32; // statics checked for transform moves per step
constexpr int kMaxSubsteps = 512;
constexpr float kFriction = 0.6f;

using PairKey = uint64_t;
PairKey Key(int a, int b) {
    auto lo = static_cast<uint32_t>(std::min(a, b)), hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}
int KeyLo(PairKey k) { return static_cast<int>(k >> 32); }
int KeyHi(PairKey k) { return static_cast<int>(k & 0xffffffffu); }

const Bounds kEmptyBox{Vector3{3e38f}, Vector3{-3e38f}};

Bounds Fatten(const Bounds& b) {
    Vector3 e = b.size();
    float margin = 0.02f + 0.05f * std::max({e.x, e.y, e.z});
    return {b.min - margin, b.max + margin};
}
bool Inside(const Bounds& inner, const Bounds& outer) {
    return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::lessThanEqual(inner.max, outer.max));
}
Bounds Union(const Bounds& a, const Bounds& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// A collider's own values that place its shape; its transform chain marks its own changes.
struct OwnFields {
    float values[6]{}; // the shape's sizes, then the centre
    int32_t kind = -1; // the shape kind, a capsule's direction above it
    int32_t trigger = 0;
    bool operator==(const OwnFields& o) const { return std::memcmp(this, &o, sizeof o) == 0; }
};

OwnFields FieldsOf(const Collider& c, ShapeKind kind) {
    OwnFields f;
    const ShapeSizes sizes = SizesOf(c, kind);
    std::copy(std::begin(sizes.values), std::end(sizes.values), f.values);
    f.kind = sizes.kind;
    f.values[3] = c.center.x;
    f.values[4] = c.center.y;
    f.values[5] = c.center.z;
    f.trigger = c.isTrigger ? 1 : 0;
    return f;
}

// FieldsOf(c, kind) == f, without building the copy.
bool SameFields(const Collider& c, ShapeKind kind, const OwnFields& f) {
    const ShapeSizes sizes = SizesOf(c, kind);
    return std::memcmp(sizes.values, f.values, sizeof sizes.values) == 0 && sizes.kind == f.kind &&
           std::memcmp(&c.center, f.values + 3, sizeof c.center) == 0 &&
           f.trigger == (c.isTrigger ? 1 : 0);
}

// A mover's last tree query: the statics a box met under one version of the tree. A mover at
// rest asks the same box step after step, and the tree changes seldom.
struct KeptQuery {
    static constexpr int kSlots = 4; // most movers meet fewer; one that meets more asks afresh
    Bounds box;
    uint64_t tree = 0; // the tree's version when asked; 0: nothing kept
    int count = 0;
    int slots[kSlots]{};

    bool Holds(const Bounds& q, uint64_t version) const {
        return tree == version && std::memcmp(&box, &q, sizeof q) == 0;
    }
    void Keep(const Bounds& q, uint64_t version, const std::vector<int>& found) {
        tree = 0;
        if (found.size() > kSlots) return;
        box = q;
        tree = version;
        count = static_cast<int>(found.size());
        std::copy(found.begin(), found.end(), slots);
    }
};

bool Doomed(const Collider* c) {
    return c->destroyRequested() || c->gameObject()->destroyRequested();
}

bool IsAncestorOrSelf(const Transform* ancestor, const Transform* t) {
    for (; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

} // namespace

struct PhysicsWorld::Impl {
    // The rolling check reads the first line of statics far apart; what a turned one adds
    // is on the second.
    struct alignas(64) Entry {
        Collider* collider = nullptr;         // null while the slot is free
        const Transform* transform = nullptr; // the collider's, for its whole life
        uint64_t seenAt = 0;                  // the change-mark stamp taken as it was made
        OwnFields fields;                     // the collider's values when its shape was made
        uint32_t checked = 0;                 // epoch of the latest transform check
        ShapeKind kind{};                     // the collider's, which its class fixes
        int item = -1;                        // static: its item in the tree, -1 while pending
        // Static: what placed it beside its turn when its shape was made (see TurnedInPlace).
        const Transform* parentAt = nullptr;
        Vector3 positionAt{0.0f}, scaleAt{0.0f};
        bool deferred = false;     // turned in place since it was made: made again when next read
        bool hullInBox = false;    // its tree box holds the shape at every turn
        bool moved = false;        // translated by a step since it was made
        int listIndex = -1;        // index in statics or movers
        Rigidbody* body = nullptr; // attached body; null for a static
        uint64_t bodyless = 0;     // static: the world's structureVersion when it had no body
        WorldShape shape;
        Bounds stillBox;    // mover: its box as the last step began (read beside the shape's)
        bool still = false; // mover: this step began with the same box
        KeptFrame frame;    // what its shape was last made from
        WorldShape made;    // the shape as last made, before any step moved it
        int rank = 0;       // mover: its place in the step's order along x
        KeptQuery near;     // mover: the statics its box met in the last step
    };
    struct ContactInfo {
        PairKey key;
        Vector3 point, normal; // normal from the higher slot toward the lower one
        Vector3 velLo, velHi;
        uint32_t order; // when it was recorded in the step: ties of a key keep that order
    };

    std::vector<Entry> entries;
    std::vector<int> freeSlots;
    std::vector<int> statics;
    std::vector<int> movers;
    std::vector<int> pending; // statics not in the tree yet
    std::vector<int> reclassify;
    Bvh bvh;
    std::vector<int> itemSlot; // tree item -> slot, -1 once removed
    int tombstones = 0;
    size_t cursor = 0;
    uint32_t epoch = 1; // a new one each frame and each step: statics are checked once in it
    // The change-mark stamp taken as the epoch began: a shape made in it has seen every change
    // made before. One an epoch, not one a shape: after each stamp the next writes mark their
    // chains afresh.
    uint64_t epochStamp = 0;
    void NextEpoch() {
        ++epoch;
        epochStamp = ChangeMarks::Stamp();
    }

    struct Event {
        enum Kind { Enter, Exit, Collide } kind;
        PairKey key;
        Collider* lo;
        Collider* hi;
        size_t contact;
    };

    std::vector<PairKey> triggerPairs, contactPairs;
    std::vector<ContactInfo> contacts; // this step's, sorted by key once collected
    // Reused by every step, so a steady scene's steps allocate nothing.
    std::vector<PairKey> stepTriggers, entered, exited, touching;
    std::vector<std::pair<Rigidbody*, int>> byBody;
    std::vector<int> order, own, solid, others, rayPending;
    std::vector<ContactInfo> dispatched; // the contacts whose events are being told
    std::vector<Event> events;
    std::vector<Collider*> bodyColliders;

    Vector3 gravity{0, -9.81f, 0};
    // The frame last made for any collider: pick-ups that spin alike share each turn.
    KeptFrame sharedFrame;

    // --- bookkeeping ---

    bool Live(int slot) const {
        if (slot < 0 || slot >= static_cast<int>(entries.size())) return false;
        const Collider* c = entries[static_cast<size_t>(slot)].collider;
        return c && !Doomed(c);
    }

    void Remake(Entry& e) {
        e.fields = FieldsOf(*e.collider, e.kind);
        e.seenAt = epochStamp;
        e.moved = false;
        e.deferred = false;
        e.shape = MakeWorldShape(*e.collider, e.frame, &sharedFrame);
        e.made = e.shape;
        const Transform* t = e.transform;
        e.parentAt = t->parent();
        e.positionAt = t->localPosition();
        e.scaleAt = t->localScale();
        e.hullInBox = false;
    }
    // A static whose shape was left to be made when read: made now, from its transform as it
    // is, which is the transform it was checked at as long as nothing has moved it since.
    void Resolve(Entry& e) {
        Remake(e);
        if (e.item >= 0 && !Inside(e.shape.aabb, bvh.box(e.item)))
            bvh.Refit(e.item, Fatten(e.shape.aabb));
    }
    // Whether anything that places its shape has changed since it was made.
    static bool Unchanged(const Entry& e) {
        return !e.transform->WorldChangedSince(e.seenAt) &&
               SameFields(*e.collider, e.kind, e.fields);
    }

    void ListAdd(std::vector<int>& list, int slot) {
        entries[static_cast<size_t>(slot)].listIndex = static_cast<int>(list.size());
        list.push_back(slot);
    }
    void ListRemove(std::vector<int>& list, int slot) {
        int i = entries[static_cast<size_t>(slot)].listIndex;
        if (i < 0 || i >= static_cast<int>(list.size()) || list[static_cast<size_t>(i)] != slot)
            return;
        list[static_cast<size_t>(i)] = list.back();
        entries[static_cast<size_t>(list.back())].listIndex = i;
        list.pop_back();
        entries[static_cast<size_t>(slot)].listIndex = -1;
    }

    static uint64_t StructureVersion(const Collider& c) {
        return c.gameObject()->world().structureVersion();
    }

    void Classify(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        e.body = e.collider->attachedRigidbody();
        e.bodyless = e.body ? 0 : StructureVersion(*e.collider);
        Remake(e);
        if (e.body) {
            ListAdd(movers, slot);
        } else {
            e.checked = epoch - 1; // fields set just after AddComponent are read on first use
            e.item = -1;
            ListAdd(statics, slot);
            pending.push_back(slot);
            pendingSettledIn = 0;
        }
    }
    void Unclassify(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        if (e.body) {
            ListRemove(movers, slot);
            return;
        }
        ListRemove(statics, slot);
        if (e.item >= 0) {
            itemSlot[static_cast<size_t>(e.item)] = -1;
            bvh.Refit(e.item, kEmptyBox);
            ++tombstones;
        } else {
            pending.erase(std::remove(pending.begin(), pending.end(), slot), pending.end());
        }
        e.item = -1;
    }

    int Add(Collider* c) {
        if (c->slot_ >= 0) return c->slot_;
        int slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = static_cast<int>(entries.size());
            entries.emplace_back();
            ReserveStepBuffers();
        }
        entries[static_cast<size_t>(slot)] = Entry{};
        entries[static_cast<size_t>(slot)].collider = c;
        entries[static_cast<size_t>(slot)].kind = c->shapeKind();
        entries[static_cast<size_t>(slot)].transform = c->transform();
        c->slot_ = slot;
        Classify(slot);
        return slot;
    }

    // Room in the per-step lists for one item (a slot, a pair, a contact) per collider slot:
    // they grow as colliders arrive, not in the steady steps after.
    void ReserveStepBuffers() {
        const size_t n = entries.capacity();
        if (order.capacity() >= n) return;
        for (auto* v : {&order, &own, &solid, &others, &rayPending, &scratch, &pending})
            v->reserve(n);
        for (auto* v : {&stepTriggers, &entered, &exited, &touching, &triggerPairs, &contactPairs})
            v->reserve(n);
        byBody.reserve(n);
        events.reserve(n);
        contacts.reserve(n);
        dispatched.reserve(n);
        tested.reserve(n);
        testedBefore.reserve(n);
    }

    void Remove(Collider* c) {
        int slot = c->slot_;
        if (slot < 0) return;
        Unclassify(slot);
        entries[static_cast<size_t>(slot)].collider = nullptr;
        c->slot_ = -1;
        freeSlots.push_back(slot);
        // Its pairs end silently.
        auto touches = [slot](PairKey k) { return KeyLo(k) == slot || KeyHi(k) == slot; };
        triggerPairs.erase(std::remove_if(triggerPairs.begin(), triggerPairs.end(), touches),
                           triggerPairs.end());
        contactPairs.erase(std::remove_if(contactPairs.begin(), contactPairs.end(), touches),
                           contactPairs.end());
        reclassify.erase(std::remove(reclassify.begin(), reclassify.end(), slot), reclassify.end());
    }

    void BodyChanged(Rigidbody* body) {
        // Colliders under the body may now belong to it, to another body or to none.
        body->gameObject()->GetComponentsInChildren<Collider>(bodyColliders, true);
        for (Collider* c : bodyColliders)
            if (c->slot_ >= 0) reclassify.push_back(c->slot_);
    }

    // --- statics ---

    void Prepare() {
        if (!reclassify.empty()) {
            std::vector<int> work;
            work.swap(reclassify);
            std::sort(work.begin(), work.end());
            work.erase(std::unique(work.begin(), work.end()), work.end());
            for (int slot : work) {
                if (!entries[static_cast<size_t>(slot)].collider) continue;
                Unclassify(slot);
                Classify(slot);
            }
        }
        size_t live = statics.size();
        if (pending.size() > 8 + live / 16 || (tombstones > 64 && size_t(tombstones) > live))
            Rebuild();
    }

    void Rebuild() {
        std::vector<Bounds> boxes;
        boxes.reserve(statics.size());
        itemSlot.clear();
        for (int slot : statics) {
            Entry& e = entries[static_cast<size_t>(slot)];
            if (e.deferred) Remake(e);
            e.hullInBox = false;
            e.item = static_cast<int>(itemSlot.size());
            itemSlot.push_back(slot);
            boxes.push_back(Fatten(e.shape.aabb));
        }
        bvh.Build(boxes);
        pending.clear();
        tombstones = 0;
    }

    // Brings one static up to date with its transform when a query or a ray first reaches it
    // in an epoch; false when it is no longer static.
    bool Validate(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        if (e.checked == epoch) {
            if (e.deferred) Resolve(e);
            return true;
        }
        e.checked = epoch;
        return Unchanged(e) || Follow(slot);
    }
    // The rolling check. Its shapes are mostly never read: a static that only turned about
    // its own origin stays inside its tree box (kept holding every turn), so its shape can
    // wait for a reader. No link up its chain has changed, so no body can have come but as a
    // component, and those are reclassified before any check.
    bool Recheck(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        e.checked = epoch;
        if (Unchanged(e)) return true;
        if (e.item >= 0 && TurnedInPlace(e)) {
            e.deferred = true;
            return true;
        }
        return Follow(slot);
    }
    // A static whose transform or own values changed: made again, unless it now has a body.
    bool Follow(int slot) {
        Entry& e = entries[static_cast<size_t>(slot)];
        // Only a parent, a component or a destroy mark can bring a body: while the world's
        // shape has not moved since the last look, the walk would find none again.
        if (uint64_t version = StructureVersion(*e.collider); e.bodyless != version) {
            if (e.collider->attachedRigidbody()) {
                Unclassify(slot);
                Classify(slot);
                return false;
            }
            e.bodyless = version;
        }
        Remake(e);
        if (e.item >= 0 && !Inside(e.shape.aabb, bvh.box(e.item)))
            bvh.Refit(e.item, Fatten(e.shape.aabb));
        return true;
    }

    // Whether only the static's own rotation has changed since its shape was made, and its
    // tree box holds the shape however it turns.
    bool TurnedInPlace(Entry& e) {
        const Collider& c = *e.collider;
        const Transform* t = e.transform;
        const Transform* parent = t->parent();
        if (parent != e.parentAt || !SameBits(t->localPosition(), e.positionAt) ||
            !SameBits(t->localScale(), e.scaleAt) || c.center != Vector3{0.0f} ||
            (parent && parent->WorldChangedSince(e.seenAt)) || !SameFields(c, e.kind, e.fields))
            return false;
        if (!e.hullInBox) {
            const Bounds hull = TurnHull(e);
            if (!Inside(hull, bvh.box(e.item))) bvh.Refit(e.item, Union(hull, bvh.box(e.item)));
            e.hullInBox = true;
        }
        return true;
    }
    // A box around every turn of the shape about its transform's origin (its centre here):
    // the parent's linear part stretches no vector by more than the square root of the
    // largest absolute row sum of its Gram matrix.
    static Bounds TurnHull(const Entry& e) {
        const Transform* t = e.transform;
        const Vector3 s = glm::abs(t->localScale());
        const float largest = std::max({s.x, s.y, s.z});
        const ShapeSizes sizes = SizesOf(*e.collider, e.kind);
        const float* v = sizes.values;
        float reach = 0; // the farthest local point from the origin, scaled
        switch (e.kind) {
        case ShapeKind::Box:
            reach = 0.5f * glm::length(s * glm::abs(Vector3{v[0], v[1], v[2]}));
            break;
        case ShapeKind::Sphere:
            reach = std::fabs(v[0]) * largest;
            break;
        case ShapeKind::Capsule:
            reach = (std::fabs(v[0]) + 0.5f * std::fabs(v[1])) * largest;
            break;
        }
        float stretch = 1;
        if (const Transform* parent = t->parent()) {
            const glm::mat3 m{parent->localToWorldMatrix()};
            const glm::mat3 gram = glm::transpose(m) * m;
            float rows = 0;
            for (int i = 0; i < 3; ++i)
                rows = std::max(rows, std::fabs(gram[0][i]) + std::fabs(gram[1][i]) +
                                          std::fabs(gram[2][i]));
            stretch = std::sqrt(rows);
        }
        const Vector3 c = e.shape.center;
        const float pad =
            reach * stretch * 1.001f +
            1e-4f * (1.0f + std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)}));
        return {c - pad, c + pad};
    }
    template <class T> static bool SameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }

    void ValidateSome(size_t budget) {
        size_t n = statics.size();
        if (n == 0) return;
        size_t count = std::min(budget, n);
        for (size_t i = 0; i < count; ++i) {
            if (cursor >= statics.size()) cursor = 0;
            if (statics.empty()) break;
            int slot = statics[cursor];
            if (Recheck(slot)) ++cursor; // one that left the list was replaced in place
        }
    }

    // Statics whose box meets `q`, brought up to date; `kept`, when given, spares the tree
    // walk for a box asked before.
    template <class F> void ForStaticsNear(const Bounds& q, F&& visit, KeptQuery* kept = nullptr) {
        auto consider = [&](int slot) {
            const Entry& e = entries[static_cast<size_t>(slot)];
            // Already checked in this epoch, validation would change nothing: its box decides.
            if (e.checked == epoch && !e.deferred && !e.shape.aabb.Intersects(q)) return;
            if (!Live(slot) || !Validate(slot)) return;
            if (e.shape.aabb.Intersects(q)) visit(slot);
        };
        // Copies: validation may move a static out of these lists.
        scratch.clear();
        if (kept && kept->Holds(q, bvh.version())) {
            scratch.assign(kept->slots, kept->slots + kept->count);
        } else {
            bvh.Query(q, [&](int item) {
                int slot = itemSlot[static_cast<size_t>(item)];
                if (slot >= 0) scratch.push_back(slot);
            });
            if (kept) kept->Keep(q, bvh.version(), scratch);
        }
        const bool settled = pendingSettledIn == epoch;
        if (!settled)
            for (int slot : pending) // room was reserved: a plain copy, not a range insert
                scratch.push_back(slot);
        for (int slot : scratch)
            consider(slot);
        if (!settled) {
            SettlePending();
        } else if (pendingBox.Intersects(q)) {
            // All checked in this epoch: considering them validates nothing, so nothing
            // leaves the list on the way.
            for (int slot : pending)
                consider(slot);
        }
    }
    std::vector<int> scratch;
    // Once every pending static has been checked in an epoch, their shapes stay put in it:
    // later queries see them through one box around them all.
    uint32_t pendingSettledIn = 0;
    Bounds pendingBox;
    void SettlePending() {
        Bounds box = kEmptyBox;
        for (int slot : pending) {
            const Entry& e = entries[static_cast<size_t>(slot)];
            if (e.checked != epoch) return;
            box = Union(box, e.shape.aabb);
        }
        pendingBox = box;
        pendingSettledIn = epoch;
    }

    // --- movers ---

    void RefreshMovers() {
        for (size_t i = 0; i < movers.size();) {
            int slot = movers[i];
            Entry& e = entries[static_cast<size_t>(slot)];
            if (!e.body || !IsAncestorOrSelf(e.body->transform(), e.transform) ||
                e.body->destroyRequested()) {
                Unclassify(slot);
                Classify(slot); // swaps another mover into place i
                continue;
            }
            // A body at rest, or one carried by a transform that did not move, keeps its shape.
            if (!Unchanged(e)) {
                Remake(e);
            } else if (e.moved) {
                // Moved by the step back to where its transform still is: the shape made there
                // is what making it again would give, bit for bit.
                e.shape = e.made;
                e.moved = false;
                e.seenAt = epochStamp;
            }
            e.still = SameBits(e.shape.aabb, e.stillBox);
            e.stillBox = e.shape.aabb;
            ++i;
        }
    }

    void RecordContact(int a, int b, const Contact& c, Vector3 va, Vector3 vb) {
        ContactInfo info{Key(a, b),       c.point,         a < b ? c.normal : -c.normal,
                         a < b ? va : vb, a < b ? vb : va, static_cast<uint32_t>(contacts.size())};
        contacts.push_back(info);
    }

    static Vector3 VelocityOf(const Rigidbody* b) {
        return b && !b->isKinematic ? b->velocity : Vector3{0.0f};
    }

    void Integrate(double dt);
    void MoveBody(Rigidbody* body, const std::vector<int>& own, float dt);
    void Detect(std::vector<PairKey>& triggers);
    // The narrow test of a pair, shapes in this order: the last step's answer when both
    // shapes are the same bits as then (bodies at rest, statics that stay put). Only pairs
    // whose movers began the step where they began the last one are kept and looked up.
    struct Tested {
        uint64_t pair; // a's slot, then b's
        WorldShape a, b;
        bool trigger; // an overlap test, else a contact
        bool hit;
        Contact contact;
    };
    std::vector<Tested> tested, testedBefore; // this step's; the last step's, by pair
    bool Test(int a, int b, bool trigger, Contact& contact);
    static bool Steady(const Entry& e) { return !e.body || e.still; }
    void Dispatch(World& world, const std::vector<PairKey>& triggers);
    RayHit Raycast(const Ray& ray, float maxDistance);
};

void PhysicsWorld::Impl::Integrate(double dtd) {
    float dt = static_cast<float>(dtd);
    // Movers grouped by body, bodies in the order of their lowest slot: never in the order
    // of their addresses, so a seeded run moves them alike every time.
    byBody.clear();
    for (int slot : movers) // a kinematic body is moved by its transform, never here
        if (Rigidbody* body = entries[static_cast<size_t>(slot)].body; !body->isKinematic)
            byBody.push_back({body, slot});
    std::sort(byBody.begin(), byBody.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    for (size_t i = 0; i < byBody.size(); ++i) {
        Rigidbody* body = byBody[i].first;
        if (!body) continue; // moved with its body's lower slot
        own.clear();
        for (size_t j = i; j < byBody.size(); ++j) {
            if (byBody[j].first != body) continue;
            own.push_back(byBody[j].second);
            byBody[j].first = nullptr;
        }
        if (body->isSimulated()) MoveBody(body, own, dt);
    }
}

void PhysicsWorld::Impl::MoveBody(Rigidbody* body, const std::vector<int>& own, float dt) {
    float mass = body->mass > 0 ? body->mass : 1.0f;
    Vector3 v = body->velocity;
    if (body->useGravity) v += gravity * dt;
    v += body->pendingForce_ / mass * dt;
    body->pendingForce_ = Vector3{0.0f};
    if (body->drag > 0) v /= 1.0f + body->drag * dt;

    solid.clear();
    for (int slot : own)
        if (!entries[static_cast<size_t>(slot)].collider->isTrigger && Live(slot))
            solid.push_back(slot);
    Vector3 start = body->transform()->position();
    Vector3 moved{0.0f};
    auto translate = [&](Vector3 d) {
        moved += d;
        for (int slot : own) {
            entries[static_cast<size_t>(slot)].shape.Translate(d);
            entries[static_cast<size_t>(slot)].moved = true;
        }
    };
    if (solid.empty()) {
        translate(v * dt);
    } else {
        // What the whole move could touch, gathered once.
        Vector3 delta = v * dt;
        Bounds sweep = entries[static_cast<size_t>(solid[0])].shape.aabb;
        float thin = 1e30f;
        for (int slot : solid) {
            const WorldShape& s = entries[static_cast<size_t>(slot)].shape;
            sweep = Union(sweep, Union(s.aabb, {s.aabb.min + delta, s.aabb.max + delta}));
            thin = std::min(thin, MinThickness(s));
        }
        sweep.min -= 0.01f;
        sweep.max += 0.01f;
        others.clear();
        ForStaticsNear(sweep, [&](int slot) {
            if (!entries[static_cast<size_t>(slot)].collider->isTrigger) others.push_back(slot);
        });
        for (int slot : movers) {
            const Entry& e = entries[static_cast<size_t>(slot)];
            if (e.shape.aabb.Intersects(sweep) && e.body != body && !e.collider->isTrigger &&
                Live(slot))
                others.push_back(slot);
        }
        float step = std::max(0.5f * thin, 0.005f);
        int n = others.empty() ? 1
                               : std::clamp(static_cast<int>(std::ceil(glm::length(delta) / step)),
                                            1, kMaxSubsteps);
        for (int k = 0; k < n; ++k) {
            translate(v * (dt / static_cast<float>(n)));
            for (int mine : solid)
                for (int other : others) {
                    Contact c;
                    const Entry& oe = entries[static_cast<size_t>(other)];
                    // A body at rest moves the same way each step; a fast one is not kept.
                    if (n == 1) {
                        if (!Test(mine, other, false, c)) continue;
                    } else if (!FindContact(entries[static_cast<size_t>(mine)].shape, oe.shape,
                                            c)) {
                        continue;
                    }
                    Vector3 vo = VelocityOf(oe.body);
                    RecordContact(mine, other, c, v, vo);
                    translate(c.normal * c.depth);
                    float vn = glm::dot(v - vo, c.normal);
                    if (vn < 0) {
                        v -= c.normal * vn; // stop against the surface, no bounce
                        Vector3 vt = (v - vo) - c.normal * glm::dot(v - vo, c.normal);
                        float len = glm::length(vt);
                        if (len > 1e-6f) v -= vt * std::min(1.0f, kFriction * -vn / len);
                    }
                }
        }
    }
    body->velocity = v;
    body->transform()->SetPosition(start + moved);
}

void PhysicsWorld::Impl::Detect(std::vector<PairKey>& triggers) {
    auto consider = [&](int a, int b) {
        const Entry& ea = entries[static_cast<size_t>(a)];
        const Entry& eb = entries[static_cast<size_t>(b)];
        bool trigger = ea.collider->isTrigger || eb.collider->isTrigger;
        bool dynamic = (ea.body && !ea.body->isKinematic) || (eb.body && !eb.body->isKinematic);
        if (!trigger && !dynamic) return;
        Contact c;
        if (!Test(a, b, trigger, c)) return;
        if (trigger)
            triggers.push_back(Key(a, b));
        else
            RecordContact(a, b, c, VelocityOf(ea.body), VelocityOf(eb.body));
    };
    // A copy: checking a static may find it now under a body, making it a mover (added at the
    // end of the list; nothing here removes one or ends one's life).
    order.clear();
    for (int m : movers)
        if (Live(m)) order.push_back(m);
    const size_t known = movers.size();
    for (size_t i = 0, n = order.size(); i < n; ++i) {
        const int m = order[i];
        Entry& e = entries[static_cast<size_t>(m)];
        ForStaticsNear(
            e.shape.aabb, [&](int s) { consider(m, s); }, e.still ? &e.near : nullptr);
    }
    for (size_t i = known; i < movers.size(); ++i)
        if (Live(movers[i])) order.push_back(movers[i]);
    // Movers against movers. A pair is told in the order of their boxes' lower x (the shapes'
    // order in a contact test changes its point's bits), but found by a sweep along z: the
    // road runs along z, so along x nearly every pair overlaps.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return entries[static_cast<size_t>(a)].shape.aabb.min.x <
               entries[static_cast<size_t>(b)].shape.aabb.min.x;
    });
    for (size_t i = 0; i < order.size(); ++i)
        entries[static_cast<size_t>(order[i])].rank = static_cast<int>(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        return entries[static_cast<size_t>(a)].shape.aabb.min.z <
               entries[static_cast<size_t>(b)].shape.aabb.min.z;
    });
    for (size_t i = 0; i < order.size(); ++i) {
        const Entry& a = entries[static_cast<size_t>(order[i])];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Entry& b = entries[static_cast<size_t>(order[j])];
            if (b.shape.aabb.min.z > a.shape.aabb.max.z) break;
            if (a.body == b.body || !a.shape.aabb.Intersects(b.shape.aabb)) continue;
            if (a.rank < b.rank)
                consider(order[i], order[j]);
            else
                consider(order[j], order[i]);
        }
    }
    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    std::sort(tested.begin(), tested.end(),
              [](const Tested& x, const Tested& y) { return x.pair < y.pair; });
    testedBefore.swap(tested);
    tested.clear();
}

bool PhysicsWorld::Impl::Test(int a, int b, bool trigger, Contact& contact) {
    const Entry& ea = entries[static_cast<size_t>(a)];
    const Entry& eb = entries[static_cast<size_t>(b)];
    if (!Steady(ea) || !Steady(eb))
        return trigger ? Overlap(ea.shape, eb.shape) : FindContact(ea.shape, eb.shape, contact);
    const uint64_t pair =
        (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
    tested.push_back({pair, ea.shape, eb.shape, trigger, false, Contact{}});
    Tested& t = tested.back();
    auto before = std::lower_bound(testedBefore.begin(), testedBefore.end(), pair,
                                   [](const Tested& x, uint64_t p) { return x.pair < p; });
    // A pair may have been tested more than once (a move, then the step's end).
    for (; before != testedBefore.end() && before->pair == pair; ++before) {
        if (before->trigger == trigger && SameBits(before->a, t.a) && SameBits(before->b, t.b)) {
            t.hit = before->hit;
            t.contact = before->contact;
            contact = t.contact;
            return t.hit;
        }
    }
    t.hit = trigger ? Overlap(t.a, t.b) : FindContact(t.a, t.b, t.contact);
    contact = t.contact;
    return t.hit;
}

namespace {

// Every component of the collider's object, and of its body's object when that differs.
ScratchStack<Ref<Component>> gTold; // Tell's snapshots of who hears a contact

template <class F> void Tell(Collider* self, F&& call) {
    ScratchStack<Ref<Component>>::Span targets(gTold);
    GameObject* own = self->gameObject();
    for (const auto& c : own->components())
        targets.push_back(c.get());
    Rigidbody* body = self->attachedRigidbody();
    if (body && body->gameObject() != own)
        for (const auto& c : body->gameObject()->components())
            targets.push_back(c.get());
    for (size_t i = 0; i < targets.size(); ++i)
        if (Component* c = targets[i].get(); c && !c->destroyRequested()) call(*c);
}

} // namespace

void PhysicsWorld::Impl::Dispatch(World&, const std::vector<PairKey>& triggers) {
    events.clear();
    auto collider = [&](int slot) { return entries[static_cast<size_t>(slot)].collider; };
    entered.clear();
    exited.clear();
    std::set_difference(triggers.begin(), triggers.end(), triggerPairs.begin(), triggerPairs.end(),
                        std::back_inserter(entered));
    std::set_difference(triggerPairs.begin(), triggerPairs.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(exited));
    for (PairKey k : exited)
        events.push_back({Event::Exit, k, collider(KeyLo(k)), collider(KeyHi(k)), 0});
    for (PairKey k : entered)
        events.push_back({Event::Enter, k, collider(KeyLo(k)), collider(KeyHi(k)), 0});
    triggerPairs.assign(triggers.begin(), triggers.end());

    // Ordered as a stable sort by key would, without the buffer std::stable_sort takes.
    std::sort(contacts.begin(), contacts.end(), [](const ContactInfo& a, const ContactInfo& b) {
        return a.key < b.key || (a.key == b.key && a.order < b.order);
    });
    touching.clear();
    for (size_t i = 0; i < contacts.size(); ++i) {
        PairKey k = contacts[i].key;
        if (!touching.empty() && touching.back() == k) continue;
        touching.push_back(k);
        if (!std::binary_search(contactPairs.begin(), contactPairs.end(), k))
            events.push_back({Event::Collide, k, collider(KeyLo(k)), collider(KeyHi(k)), i});
    }
    contactPairs.swap(touching);
    dispatched.clear();
    dispatched.swap(contacts);

    // Hooks may disable, deactivate or destroy anything: each side is checked just before.
    auto stillPaired = [&](const Event& e) {
        int lo = KeyLo(e.key), hi = KeyHi(e.key);
        return Live(lo) && Live(hi) && collider(lo) == e.lo && collider(hi) == e.hi;
    };
    for (const Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            if (!stillPaired(e)) break;
            Collider* self = side == 0 ? e.lo : e.hi;
            Collider* other = side == 0 ? e.hi : e.lo;
            if (e.kind == Event::Collide) {
                const ContactInfo& c = dispatched[e.contact];
                Collision col{other, other->gameObject(), c.point, side == 0 ? c.normal : -c.normal,
                              side == 0 ? c.velLo - c.velHi : c.velHi - c.velLo};
                Tell(self, [&](Component& comp) { comp.OnCollisionEnter(col); });
            } else if (e.kind == Event::Enter) {
                Tell(self, [&](Component& comp) { comp.OnTriggerEnter(*other); });
            } else {
                Tell(self, [&](Component& comp) { comp.OnTriggerExit(*other); });
            }
        }
    }
}

RayHit PhysicsWorld::Impl::Raycast(const Ray& ray, float maxDistance) {
    RayHit best;
    float len = glm::length(ray.direction);
    if (len < 1e-12f || !(maxDistance > 0)) return best;
    Prepare();
    Vector3 dir = ray.direction / len, o = ray.origin;
    float maxT = std::min(maxDistance, 1e30f);
    auto test = [&](int slot) {
        if (!Live(slot)) return;
        const Entry& e = entries[static_cast<size_t>(slot)];
        float t;
        Vector3 n;
        if (RayShape(e.shape, o, dir, maxT, t, n) && (!best.hit || t < best.distance)) {
            best = {true, o + dir * t, n, t, e.collider, e.collider->gameObject()};
            maxT = t;
        }
    };
    Vector3 inv = Bvh::InverseDirection(dir);
    scratch.clear();
    // Statics first (validated as the ray reaches them), then the few pending and movers.
    bvh.Ray(o, inv, maxT, [&](int item, float&) {
        int slot = itemSlot[static_cast<size_t>(item)];
        if (slot < 0 || !Live(slot) || !Validate(slot)) return;
        test(slot);
    });
    if (!pending.empty()) {
        rayPending.assign(pending.begin(), pending.end()); // validation may move a static out
        for (int slot : rayPending)
            if (Live(slot) && Validate(slot)) test(slot);
    }
    for (int slot : movers)
        if (Bvh::SlabEntry(entries[static_cast<size_t>(slot)].shape.aabb, o, inv, maxT) <= maxT)
            test(slot);
    return best;
}

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(World& world, double dt) {
    Impl& p = *impl_;
    p.NextEpoch();
    p.gravity = gravity;
    p.Prepare();
    p.ValidateSome(kValidationsPerStep);
    p.RefreshMovers();
    p.contacts.clear();
    p.Integrate(dt);
    p.stepTriggers.clear();
    p.Detect(p.stepTriggers);
    p.Dispatch(world, p.stepTriggers);
}

void PhysicsWorld::EarlyUpdate(World&) { impl_->NextEpoch(); }

void PhysicsWorld::SceneUnloading(World&) {
    impl_->triggerPairs.clear();
    impl_->contactPairs.clear();
    impl_->contacts.clear();
    impl_->testedBefore.clear();
}

RayHit PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const {
    return impl_->Raycast(ray, maxDistance);
}

void PhysicsWorld::SyncTransforms() {
    impl_->Prepare();
    impl_->NextEpoch();
    impl_->ValidateSome(impl_->statics.size());
    impl_->RefreshMovers();
}

size_t PhysicsWorld::colliderCount() const { return impl_->statics.size() + impl_->movers.size(); }
size_t PhysicsWorld::staticCount() const { return impl_->statics.size(); }
size_t PhysicsWorld::triggerPairCount() const { return impl_->triggerPairs.size(); }
size_t PhysicsWorld::contactPairCount() const { return impl_->contactPairs.size(); }

void PhysicsWorld::Add(Collider* collider) { impl_->Add(collider); }
void PhysicsWorld::Remove(Collider* collider) { impl_->Remove(collider); }
void PhysicsWorld::AddBody(Rigidbody* body) { impl_->BodyChanged(body); }
void PhysicsWorld::RemoveBody(Rigidbody* body) { impl_->BodyChanged(body); }

} // namespace ty
