/*
 * Checks how a World brings objects and components to life, runs their hooks and takes them away,
 * together with look-ups by name and tag, parenting, copies of prefabs and the storage of objects.
 * Components write their hooks to a journal or a line of text, which is compared with the expected
 * order after some frames. Destruction and scene loads asked for are carried out at the end of a
 * step, so the tests step before they look at the outcome. Journals are often cleared after a
 * first frame to leave out the start-up hooks.
 */
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "tests/support/WorldFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace ty::test {
namespace {

using ::testing::ElementsAre;

// Writes each hook it sees to a shared journal.
struct Journal {
    std::vector<std::string> entries;
};

// Each hook notes "name.Hook", so one journal shared by several recorders shows how their hooks
// interleave.
class Recorder : public Component {
  public:
    Recorder(Journal& j, std::string n) : journal(j), name(std::move(n)) {}
    Journal& journal;
    std::string name;
    std::function<void()> onUpdate;
    void Awake() override { journal.entries.push_back(name + ".Awake"); }
    void OnEnable() override { journal.entries.push_back(name + ".OnEnable"); }
    void Start() override { journal.entries.push_back(name + ".Start"); }
    void Update() override {
        journal.entries.push_back(name + ".Update");
        // Runs after the entry is written, so whatever it sets off is listed behind this
        // component's own Update.
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { journal.entries.push_back(name + ".OnDisable"); }
    void OnDestroy() override { journal.entries.push_back(name + ".OnDestroy"); }
};

using LifecycleTest = WorldTest;

// Awake and OnEnable come as a pair for each component in the order added. The Starts wait for the
// first step, where all of them run before the first Update.
TEST_F(LifecycleTest, SceneBuildAwakesEverythingBeforeAnyStart) {
    Journal j;
    world.RegisterScene(0, [&](World& w) {
        w.CreateObject("A")->AddComponent<Recorder>(j, "a");
        w.CreateObject("B")->AddComponent<Recorder>(j, "b");
    });
    world.LoadSceneNow(0);
    StepFrames(1);
    EXPECT_THAT(j.entries, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                       "b.Start", "a.Update", "b.Update"));
}

TEST_F(LifecycleTest, ObjectMadeDuringUpdateAwakesAtOnceAndStartsNextFrame) {
    Journal j;
    auto* spawner = world.CreateObject("S")->AddComponent<Recorder>(j, "s");
    StepFrames(1);
    j.entries.clear();
    spawner->onUpdate = [&] {
        world.CreateObject("N")->AddComponent<Recorder>(j, "n");
        spawner->onUpdate = nullptr;
    };
    // The first frame gives s.Update, n.Awake and n.OnEnable; the second begins with n.Start, then
    // both update. The new component thus gets no Update before its Start.
    StepFrames(2);
    EXPECT_THAT(j.entries, ElementsAre("s.Update", "n.Awake", "n.OnEnable", "n.Start", "s.Update",
                                       "n.Update"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadAbsentAfterwards) {
    Journal j;
    GameObject* go = world.CreateObject("Doomed");
    auto* child = world.CreateObject("Child", go->transform());
    Ref<GameObject> ref = go;
    // The recorder sits on the child while only the parent is destroyed, so its dead handle and
    // its OnDestroy entry show that destruction reaches the objects below.
    Ref<Recorder> rec = child->AddComponent<Recorder>(j, "c");
    StepFrames(1);
    Destroy(go);
    EXPECT_TRUE(ref); // still there until the frame ends
    StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rec);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_THAT(j.entries, ::testing::Contains("c.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyHooksRunInTheOrderAskedParentsBeforeChildren) {
    Journal j;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* b1 = world.CreateObject("B1", b->transform());
    GameObject* b2 = world.CreateObject("B2", b->transform());
    GameObject* c = world.CreateObject("C");
    for (auto [go, name] : {std::pair{a, "a"}, {b, "b"}, {b1, "b1"}, {b2, "b2"}, {c, "c"}})
        go->AddComponent<Recorder>(j, name);
    StepFrames(1);
    j.entries.clear();
    // Asked for as c, b1, b, a. Destroying b brings b2 along behind it but does not list b1 again,
    // which gives c, b1, b, b2, a.
    Destroy(c);
    Destroy(b1); // again below b: it keeps its own, earlier place
    Destroy(b);
    Destroy(a);
    StepFrames(1);
    std::vector<std::string> destroyed;
    for (const std::string& e : j.entries)
        if (e.ends_with(".OnDestroy")) destroyed.push_back(e);
    EXPECT_THAT(destroyed, ElementsAre("c.OnDestroy", "b1.OnDestroy", "b.OnDestroy", "b2.OnDestroy",
                                       "a.OnDestroy"));
}

// Destroys another object from its own OnDestroy.
class DestroysOnDestroy : public Component {
  public:
    Ref<GameObject> other;
    void OnDestroy() override { Destroy(other.get()); }
};

// Other is asked for while the hooks of First are running at the end of the frame. One step must
// still finish it and its child, so the request has to be taken up by the pass already under way.
TEST_F(LifecycleTest, AnObjectDestroyedFromAHookGoesAfterItsOwnHooks) {
    Journal j;
    GameObject* first = world.CreateObject("First");
    GameObject* other = world.CreateObject("Other");
    GameObject* child = world.CreateObject("Child", other->transform());
    first->AddComponent<DestroysOnDestroy>()->other = other;
    other->AddComponent<Recorder>(j, "other");
    child->AddComponent<Recorder>(j, "child");
    Ref<GameObject> otherRef = other, childRef = child;
    StepFrames(1);
    Destroy(first);
    StepFrames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(childRef);
    EXPECT_THAT(j.entries, ::testing::IsSupersetOf({"other.OnDestroy", "child.OnDestroy"}));
    StepFrames(1); // nothing of theirs is left behind to touch
}

TEST_F(LifecycleTest, AComponentHeldBackFromItsStartStartsOnceItIsLive) {
    // There are two ways to hold a component back, by its own switch or by its object's, and both
    // must delay Start without losing it.
    for (bool byEnable : {true, false}) {
        Journal j;
        GameObject* go = world.CreateObject(byEnable ? "Disabled" : "Inactive");
        auto* rec = go->AddComponent<Recorder>(j, "r");
        if (byEnable)
            rec->SetEnabled(false);
        else
            go->SetActive(false);
        // Several frames, so that a component passed over once is also passed over on later walks
        // and stays in waiting.
        StepFrames(5);
        EXPECT_THAT(j.entries, ::testing::Not(::testing::Contains("r.Start"))) << go->name;
        if (byEnable)
            rec->SetEnabled(true);
        else
            go->SetActive(true);
        StepFrames(1);
        EXPECT_THAT(j.entries, ::testing::Contains("r.Start")) << go->name;
        // The recorder refers to this round's journal, so it has to be gone before the round ends.
        Destroy(go);
        StepFrames(1);
    }
}

// If b lands in the memory a had, the address alone cannot tell them apart. The handle must know
// which occupant it was made for, or it would quietly come to mean b.
TEST_F(LifecycleTest, ReusedSlotDoesNotReviveAStaleHandle) {
    GameObject* a = world.CreateObject("A");
    Ref<GameObject> stale = a;
    Destroy(a);
    StepFrames(1);
    GameObject* b = world.CreateObject("B"); // likely takes the freed slot
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<GameObject>(b));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject* go = world.CreateObject("Later");
    Ref<GameObject> ref = go;
    Destroy(go, 1.0);
    // Looks at 0.95 s and 1.05 s, a margin on both sides of the delay, so that the rounding of
    // time to whole frames cannot decide the result.
    StepSeconds(0.95);
    EXPECT_TRUE(ref);
    StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
    Journal j;
    GameObject* go = world.CreateObject("Keep");
    auto* rec = go->AddComponent<Recorder>(j, "r");
    StepFrames(1);
    // Given a component, Destroy removes just that one; its object stays alive and no longer finds
    // it.
    Destroy(rec);
    StepFrames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(LifecycleTest, DeactivationFiresDisableAndReactivationEnable) {
    Journal j;
    GameObject* parent = world.CreateObject("P");
    GameObject* child = world.CreateObject("C", parent->transform());
    child->AddComponent<Recorder>(j, "c");
    StepFrames(1);
    j.entries.clear();
    // Switching the parent off leaves the child's own flag set: activeSelf is the object's switch,
    // activeInHierarchy also takes in those above it.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    StepFrames(1); // no Update while inactive
    parent->SetActive(true);
    // No Update appears, as the one frame stepped was spent inactive, and coming back repeats
    // neither Awake nor Start.
    EXPECT_THAT(j.entries, ElementsAre("c.OnDisable", "c.OnEnable"));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectAwakesWhenFirstActivated) {
    Journal j;
    GameObject* go = world.CreateObject("Ragdoll");
    // Switched off before the component is added, so even Awake is held back. A component added
    // first and switched off afterwards has its Awake behind it and waits for its Start alone.
    go->SetActive(false);
    go->AddComponent<Recorder>(j, "r");
    StepFrames(1);
    EXPECT_TRUE(j.entries.empty());
    go->SetActive(true);
    StepFrames(1);
    EXPECT_THAT(j.entries, ElementsAre("r.Awake", "r.OnEnable", "r.Start", "r.Update"));
}

TEST_F(LifecycleTest, FindsByNameAndByPathActiveOnly) {
    GameObject* road = world.CreateObject("Road");
    GameObject* wall = world.CreateObject("EndWallWin(Clone)", road->transform());
    GameObject* fin = world.CreateObject("Finaloppoonent", wall->transform());
    EXPECT_EQ(Find("Road/EndWallWin(Clone)/Finaloppoonent"), fin);
    // A plain name is found at any depth, while a name with slashes is followed down from a root.
    EXPECT_EQ(Find("Finaloppoonent"), fin);
    EXPECT_EQ(Find("Road/Missing"), nullptr);
    EXPECT_EQ(Find("EndWallWin(Clone)/Finaloppoonent"), nullptr); // paths start at a root
    // The object looked for is still switched on itself; an inactive parent is enough to hide it.
    wall->SetActive(false);
    EXPECT_EQ(Find("Finaloppoonent"), nullptr);
}

// After each change to the scene, the kept look-up answers as a fresh one, for a path that
// turns up through a copy's new name and for a plain name (a world of its own for each, so
// that each keeps its answer from one change to the next).
TEST(KeptFindTest, AnswersAsFindWhateverTheSceneDoes) {
    Prefab endWall{"EndWallWin", [](World& w) {
                       GameObject* g = w.CreateObject("EndWallWin");
                       w.CreateObject("Finaloppoonent", g->transform());
                       return g;
                   }};
    for (const char* path : {"Road/EndWallWin(Clone)/Finaloppoonent", "Finaloppoonent"}) {
        World world;
        GameObject* road = world.CreateObject("Road");
        GameObject* wall = nullptr;
        GameObject* spare = nullptr;
        // The rows build on each other: `wall` and `spare` are set by early rows and used by later
        // ones, so rows cannot be moved or dropped freely.
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"nothing yet", [] {}},
            {"a copy laid under the road", [&] { wall = Instantiate(endWall, road->transform()); }},
            {"the copy switched off", [&] { wall->SetActive(false); }},
            {"a second road before it", [&] { spare = world.CreateObject("Road"); }},
            {"a copy under the second road", [&] { Instantiate(endWall, spare->transform()); }},
            {"the first copy on again", [&] { wall->SetActive(true); }},
            {"the first road switched off", [&] { road->SetActive(false); }},
            {"the copy moved to the top", [&] { wall->transform()->SetParent(nullptr); }},
            {"the second road destroyed", [&] { Destroy(spare); }},
            {"a frame later", [] {}},
            {"the copy off again", [&] { wall->SetActive(false); }},
            {"a new object of the name", [&] { world.CreateObject("Finaloppoonent"); }},
        };
        for (const auto& [what, change] : changes) {
            change();
            // Completes a destruction asked for by the row before the two look-ups are compared.
            world.Step(1.0 / 60);
            // No row names an expected object; the fresh look-up is the measure, so a row may
            // change the scene in any way.
            EXPECT_EQ(world.FindKept(path), world.Find(path)) << what << ": " << path;
        }
    }
}

// After each change to the scene, the kept lists by tag hold what a look through every object
// finds, in the same order: for a tag asked for before the objects exist and for the default.
TEST(TaggedTest, ListsWhatALookThroughEveryObjectFinds) {
    Prefab wall{"Wall", [](World& w) {
                    GameObject* g = w.CreateObject("Wall");
                    w.CreateObject("Pane", g->transform())->tag = "Hit";
                    w.CreateObject("Frame", g->transform());
                    return g;
                }};
    World world;
    world.Tagged("Hit");
    std::map<std::string, GameObject*> made;
    auto make = [&](const char* name, const char* tag) {
        made[name] = world.CreateObject(name);
        // The object already exists under the default tag, so this is a change of tag and not part
        // of its creation.
        made[name]->tag = tag;
    };
    // The rows share one world and build on each other. Where b gets the tag after c and e already
    // have it, it must be listed by its place among the objects, a b c e, and not at the end.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"two made", [&] { make("a", "Hit"), make("b", "Untagged"); }},
        {"more made", [&] { make("c", "Hit"), make("d", "Path"), make("e", "Hit"); }},
        {"the older one tagged", [&] { made["b"]->tag = "Hit"; }},
        {"one tagged away", [&] { made["c"]->tag = "Path"; }},
        {"a tag copied", [&] { made["d"]->tag = made["e"]->tag; }},
        {"the same tag again", [&] { made["a"]->tag = "Hit"; }},
        {"copies with tagged parts", [&] { Instantiate(wall), Instantiate(wall); }},
        {"one switched off", [&] { made["a"]->SetActive(false); }},
        {"one destroyed", [&] { Destroy(made["e"]); }},
        {"a parent destroyed with its tagged child",
         [&] {
             // Here c is tagged again and put under b, and b alone is destroyed. The tagged child
             // must leave the list too, or the list would keep a pointer to an object that is
             // gone.
             made["c"]->transform()->SetParent(made["b"]->transform());
             made["c"]->tag = "Hit";
             Destroy(made["b"]);
         }},
        {"the first copy destroyed", [&] { Destroy(world.Find("Wall(Clone)")); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        world.Step(1.0 / 60);
        for (const char* tag : {"Hit", "Untagged"}) {
            std::vector<GameObject*> scan;
            // Walks the world's own list of objects, which fixes the order the kept list has to
            // match.
            for (const auto& o : world.objects())
                if (o->tag == tag) scan.push_back(o.get());
            EXPECT_EQ(world.Tagged(tag), scan) << what << ": " << tag;
        }
    }
}

// Every object starts a cache line, and a live one never shares its block, across chunks and
// after blocks come back and go out again.
TEST(ObjectBlocksTest, EachObjectStartsALineInABlockOfItsOwn) {
    World world;
    std::vector<GameObject*> live;
    auto check = [&](const char* when) {
        std::set<const void*> blocks;
        for (const GameObject* g : live) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(g) % 64, 0u) << when;
            // insert reports false for an address already in the set, so two live objects handed
            // the same block fail here.
            EXPECT_TRUE(blocks.insert(g).second) << when;
        }
    };
    for (int i = 0; i < 150; ++i)
        live.push_back(world.CreateObject("o"));
    check("made");
    std::vector<GameObject*> kept;
    // Destroys the even ones, 75 of 150. The 100 made afterwards are more than those blocks can
    // hold, so reused blocks alone do not suffice.
    for (size_t i = 0; i < live.size(); ++i)
        if (i % 2)
            kept.push_back(live[i]);
        else
            world.Destroy(live[i]);
    world.Step(1.0 / 60);
    // From here `live` holds the survivors only; the pointers to the destroyed ones must not be
    // checked or followed.
    live.swap(kept);
    for (int i = 0; i < 100; ++i)
        live.push_back(world.CreateObject("p"));
    check("made again after some went");
}

// What goes leaves the list and the rest keep their order, wherever in it the doomed sit:
// first, last, apart, or a child made before the parent it was moved under.
TEST_F(LifecycleTest, DestroyedObjectsLeaveTheListAndTheRestKeepTheirOrder) {
    struct Case {
        std::vector<const char*> destroy;
        const char* left;
    };
    // In the last case c goes along with its parent e, so two objects leave from separate places
    // and "a b d f" remains.
    for (const Case& c : {Case{{"a"}, "b c d e f"}, Case{{"f"}, "a b c d e"},
                          Case{{"d", "b"}, "a c e f"}, Case{{"e"}, "a b d f"}}) {
        World w;
        std::map<std::string, GameObject*> made;
        for (const char* n : {"a", "b", "c", "d", "e", "f"})
            made[n] = w.CreateObject(n);
        made["c"]->transform()->SetParent(made["e"]->transform()); // older than its parent
        for (const char* n : c.destroy)
            w.Destroy(made[n]);
        w.Step(1.0 / 60);
        std::string left;
        for (const auto& o : w.objects())
            left += (left.empty() ? "" : " ") + o->name;
        EXPECT_EQ(left, c.left) << c.destroy.front();
    }
}

// Writes its Start to a shared line, then does what the case asks.
class StartNoter : public Component {
  public:
    StartNoter(std::string& line, std::string n) : name(std::move(n)), line_(line) {}
    std::string name;
    std::function<void()> onStart;
    void Start() override {
        // Written before onStart runs, so a component that this one wakes in the same frame comes
        // after it in the line.
        line_ += name + " ";
        if (onStart) onStart();
    }

  private:
    std::string& line_;
};

// Held-back components start, once live, in the order they were found waiting, each when a
// walk down that order meets it; components added since come after them.
TEST_F(LifecycleTest, HeldBackComponentsStartInTheOrderTheyWaited) {
    // Five held-back components and their objects under the same index, so that a case can wake
    // one by number whichever way it was held back.
    struct Waiting {
        std::vector<StartNoter*> noters;
        std::vector<GameObject*> objects;
        void Wake(size_t i) { // the even ones were disabled, the odd ones' objects switched off
            if (i % 2 == 0)
                noters[i]->SetEnabled(true);
            else
                objects[i]->SetActive(true);
        }
    };
    struct Case {
        const char* name;
        std::function<void(World&, Waiting&, std::string&)> act;
        // For example {"w3 ", "w0 "} means that w3 starts in the first frame after `act` and w0 in
        // the second.
        std::vector<std::string> frames; // what starts in each of the next two frames
    };
    const std::vector<Case> cases = {
        {"woken out of order",
         [](World&, Waiting& w, std::string&) { w.Wake(3), w.Wake(0); },
         {"w0 w3 ", ""}},
        {"a Start wakes one further down",
         [](World&, Waiting& w, std::string&) {
             // w4 lies further down than w1, so the walk has yet to reach it and it starts in the
             // same frame.
             w.noters[1]->onStart = [&w] { w.Wake(4); };
             w.Wake(1);
         },
         {"w1 w4 ", ""}},
        {"a Start wakes one behind it",
         [](World&, Waiting& w, std::string&) {
             // The walk has already passed w0 when w3 wakes it, so w0 has to wait for the next
             // frame's walk.
             w.noters[3]->onStart = [&w] { w.Wake(0); };
             w.Wake(3);
         },
         {"w3 ", "w0 "}},
        {"a Start wakes one behind it and destroys it",
         [](World& world, Waiting& w, std::string&) {
             // w0 is woken too late for this frame's walk and destroyed at the end of the frame,
             // before the next one. It must never start, and its place in the waiting order must
             // not be followed any more.
             w.noters[3]->onStart = [&w, &world] {
                 w.Wake(0);
                 world.Destroy(w.objects[0]);
             };
             w.Wake(3);
         },
         {"w3 ", ""}},
        {"woken and held back again",
         [](World&, Waiting& w, std::string&) {
             // Both ways of holding back are undone and redone before a frame runs. Having been
             // woken is not enough: the component must be live when the walk meets it.
             w.Wake(2);
             w.noters[2]->SetEnabled(false);
             w.objects[1]->SetActive(true);
             w.objects[1]->SetActive(false);
         },
         {"", ""}},
        {"woken twice",
         [](World&, Waiting& w, std::string&) { w.Wake(2), w.Wake(1), w.Wake(2); },
         {"w1 w2 ", ""}},
        {"woken beside one added",
         [](World& world, Waiting& w, std::string& line) {
             // n is added before w4 is woken, yet w4 starts first because it has been waiting
             // longer.
             world.CreateObject("N")->AddComponent<StartNoter>(line, "n");
             w.Wake(4);
         },
         {"w4 n ", ""}},
        {"one added wakes one waiting",
         [](World& world, Waiting& w, std::string& line) {
             // n stands behind all five that wait, so by the time it starts, the walk is past w1,
             // which is left for the next frame.
             auto* n = world.CreateObject("N")->AddComponent<StartNoter>(line, "n");
             n->onStart = [&w] { w.Wake(1); };
         },
         {"n ", "w1 "}},
    };
    for (const Case& c : cases) {
        World w;
        std::string line;
        Waiting waiting;
        for (size_t i = 0; i < 5; ++i) {
            GameObject* go = w.CreateObject("W" + std::to_string(i));
            auto* noter = go->AddComponent<StartNoter>(line, "w" + std::to_string(i));
            // Must stay the same split as in Wake, which undoes the one or the other by the index
            // alone.
            if (i % 2 == 0)
                noter->SetEnabled(false);
            else
                go->SetActive(false);
            waiting.noters.push_back(noter);
            waiting.objects.push_back(go);
        }
        // Lets the walk find all five waiting, in index order, before the case wakes any of them.
        for (int f = 0; f < 3; ++f)
            w.Step(kFrame);
        ASSERT_EQ(line, "") << c.name;
        c.act(w, waiting, line);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Cleared each frame, so a component that started twice would show up in the later
            // frame.
            line.clear();
            w.Step(kFrame);
            EXPECT_EQ(line, c.frames[f]) << c.name << ", frame " << f;
        }
    }
}

// Few doomed objects are looked up one by one, many are found by reading the list through:
// either way the rest keep their order.
TEST_F(LifecycleTest, FewOrManyDestroyedTogetherLeaveTheRestInOrder) {
    for (size_t every : {100u, 9u, 4u, 2u}) { // 3, 34, 75 and 150 of 300
        World w;
        std::vector<GameObject*> made;
        for (int i = 0; i < 300; ++i)
            made.push_back(w.CreateObject(std::to_string(i)));
        std::string expected;
        for (size_t i = 0; i < made.size(); ++i) {
            // With `every` at 100 this takes 1, 101 and 201; at 2 it takes each odd index,
            // including the last object. Index 0 stays in all four cases.
            if (i % every == 1)
                w.Destroy(made[i]);
            else
                expected += made[i]->name + " ";
        }
        w.Step(1.0 / 60);
        std::string left;
        for (const auto& o : w.objects())
            left += o->name + " ";
        EXPECT_EQ(left, expected) << "every " << every;
    }
}

class DestroysComponentOnDestroy : public Component {
  public:
    Component* other = nullptr;
    void OnDestroy() override { Destroy(other); }
};

// The component sits on an object that stays, and its destruction is asked for from the OnDestroy
// of another object at the end of a frame. It must be taken off the update walk even though its
// own object is not going away.
TEST_F(LifecycleTest, AComponentDestroyedFromAHookNeverUpdatesAgain) {
    Journal j;
    GameObject* first = world.CreateObject("First");
    GameObject* keeper = world.CreateObject("Keeper");
    Recorder* doomed = keeper->AddComponent<Recorder>(j, "doomed");
    first->AddComponent<DestroysComponentOnDestroy>()->other = doomed;
    StepFrames(1);
    Destroy(first);
    StepFrames(1);
    // Drops the entries up to and including the frame of the destruction, in which the component
    // could still update. The two frames that follow must add nothing.
    j.entries.clear();
    StepFrames(2);
    EXPECT_TRUE(j.entries.empty());
    EXPECT_EQ(keeper->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InstantiateNamesCloneAndPlacesIt) {
    Prefab block{"RoadBlock", [](World& w) {
                     GameObject* g = w.CreateObject("RoadBlock");
                     g->transform()->SetLocalPosition({1, 2, 3});
                     return g;
                 }};
    GameObject* road = world.CreateObject("Road");
    road->transform()->SetLocalPosition({0, 0, 100});
    // Without a placement the copy keeps the local position set by its builder, so under the road
    // at z 100 it lands at 100 + 3 = 103.
    GameObject* local = Instantiate(block, road->transform());
    EXPECT_EQ(local->name, "RoadBlock(Clone)");
    EXPECT_EQ(local->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(local->transform()->position(), Vector3(1, 2, 103));
    // A placement given here is in world space and replaces the builder's: z comes out as 5, not
    // 105, although the road is the parent.
    GameObject* placed = Instantiate(block, {5, 0, 5}, EulerDegrees({0, 90, 0}), road->transform());
    EXPECT_NEAR(placed->transform()->position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(road->transform()->GetChild(1), placed->transform());
}

// An Awake that builds a copy of a template: the copy's components awake inside it, and
// the rest of the outer build still does, each once, in order.
class BuildsOnAwake : public Recorder {
  public:
    BuildsOnAwake(Journal& j, std::string n, const Prefab& p) : Recorder(j, std::move(n)), tpl(p) {}
    // A reference, so the prefab must outlive the components built with it.
    const Prefab& tpl;
    void Awake() override {
        // Notes its own Awake before building, so the entries of the copy come after it.
        Recorder::Awake();
        Instantiate(tpl);
    }
};

TEST_F(LifecycleTest, TemplatesBuiltFromAwakesAwakeAndTheOuterBuildsGoOn) {
    Journal j;
    auto three = [&](const char* name, const Prefab* buildsOnAwake) {
        // The builder runs after this lambda has returned, so `name` and `buildsOnAwake` are
        // captured by value; `j` is a local of the test and can be held by reference.
        return Prefab{name, [&j, name, buildsOnAwake](World& w) {
                          GameObject* g = w.CreateObject(name);
                          const std::string n = name;
                          g->AddComponent<Recorder>(j, n + "1");
                          if (buildsOnAwake)
                              g->AddComponent<BuildsOnAwake>(j, n + "2", *buildsOnAwake);
                          else
                              g->AddComponent<Recorder>(j, n + "2");
                          g->AddComponent<Recorder>(j, n + "3");
                          return g;
                      }};
    };
    // Made innermost first, since each prefab points to the one its second component builds.
    const Prefab deep = three("d", nullptr);
    const Prefab inner = three("i", &deep);
    const Prefab outer = three("o", &inner);
    // o2 builds i in its Awake and i2 builds d in turn. All of d awakes before i3, and all of i
    // before o3, so an inner build must not disturb the record of what the outer one has yet to
    // awake.
    Instantiate(outer);
    std::vector<std::string> awakes;
    // The 6 characters cut off are ".Awake", which leaves the bare name.
    for (const std::string& e : j.entries)
        if (e.ends_with(".Awake")) awakes.push_back(e.substr(0, e.size() - 6));
    EXPECT_THAT(awakes, ElementsAre("o1", "o2", "i1", "i2", "d1", "d2", "d3", "i3", "o3"));
}

TEST_F(LifecycleTest, SceneReloadKeepsKeptObjectsAndRebuildsTheRest) {
    int builds = 0;
    Ref<GameObject> kept;
    world.RegisterScene(0, [&](World& w) {
        ++builds;
        GameObject* k = w.CreateObject("Wallet");
        // On the reload `kept` still points at the first Wallet, so the one made then is not
        // marked and belongs to the scene like Level.
        if (!kept) {
            DontDestroyOnLoad(k);
            kept = k;
        }
        w.CreateObject("Level");
    });
    world.LoadSceneNow(0);
    // Bound to the Level of the first build. After the reload the handle is dead while the name is
    // found again, which shows that the object was replaced and not carried over.
    Ref<GameObject> level = Find("Level");
    StepFrames(1);
    SceneManager::LoadScene(0);
    EXPECT_TRUE(level); // the load waits for the end of the frame
    StepFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(level);
    EXPECT_NE(Find("Level"), nullptr);
}

TEST_F(LifecycleTest, SetParentKeepsWorldOrLocalPlacement) {
    GameObject* a = world.CreateObject("A");
    a->transform()->SetLocalPosition({10, 0, 0});
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* b = world.CreateObject("B");
    b->transform()->SetLocalPosition({0, 0, 5});
    // With true the world placement holds and the local one is worked out anew, so b stays at z 5
    // under a moved and turned parent.
    b->transform()->SetParent(a->transform(), true);
    Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    GameObject* c = world.CreateObject("C");
    c->transform()->SetLocalPosition({0, 0, 1});
    // With false the local placement holds and the world one follows from the parent: 10 + 1 = 11
    // along x.
    c->transform()->SetParent(a->transform(), false);
    EXPECT_EQ(c->transform()->localPosition(), Vector3(0, 0, 1));
    EXPECT_NEAR(c->transform()->position().x, 11, 1e-4); // +z turned to +x by the yaw
    EXPECT_EQ(a->transform()->childCount(), 2);
}

TEST(MathTest, EulerRoundTripsAndYawTurnsForwardToRight) {
    // The angles are compared as given, so they must come back between 0 and 360: 270 as 270, not
    // as -90.
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{0, 270, 0}, Vector3{45, 0, 300}}) {
        Vector3 back = ToEulerDegrees(EulerDegrees(e));
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
    Vector3 f = EulerDegrees({0, 90, 0}) * Vector3{0, 0, 1};
    EXPECT_NEAR(f.x, 1, 1e-5);
}

} // namespace
} // namespace ty::test
