// The running game: objects, the frame, clocks, routines, scene loads and services.
//
//   World world;                         // becomes World::Current()
//   world.RegisterScene(0, BuildGameScene);
//   world.LoadSceneNow(0);
//   while (running) world.Step(1.0 / 60);
//
// Step runs one whole frame in a fixed order: starts, input, fixed steps, updates,
// routines and delayed calls, tweens, late updates and cameras, deferred destroys, then
// a requested scene load. Everything runs on one thread.
#pragma once

#include "platform/FrameClock.h"
#include "platform/FrameSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Services.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace ty {

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game code talks to (the latest constructed one that is still alive).
    static World& Current();
    static bool HasCurrent();
    void MakeCurrent();

    // --- the frame ---
    void Step(double realSeconds);
    const FrameClock& clock() const { return clock_; }
    void SetTimeScale(double scale) { clock_.timeScale = scale < 0 ? 0 : scale; }
    void SetFixedDeltaTime(double seconds) { clock_.fixedDeltaTime = seconds; }

    // --- objects ---
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, Transform* parent, bool keepLocal,
                            std::optional<Vector3> position, std::optional<Quaternion> rotation);
    void Destroy(GameObject* object, double seconds = 0);
    void Destroy(Component* component, double seconds = 0);
    void DontDestroyOnLoad(GameObject* object);
    GameObject* Find(std::string_view nameOrPath) const;
    // Find for a caller that asks every frame, often for what is not there yet: the objects
    // the name or path gives, active or not, are kept until the scene's shape changes (an
    // object made, renamed by Instantiate or destroyed, a parent or child order changed), so
    // a frame only reads their activity. A name written by hand is seen at the next change.
    GameObject* FindKept(std::string_view nameOrPath);
    std::vector<GameObject*> Roots() const;
    // The objects tagged `tag`, active or not, in the order objects() holds them. The first
    // ask for a tag reads every object; after that, tag writes, objects made and the destroy
    // pass keep the list, so a caller that looks often reads only what carries the tag.
    const std::vector<GameObject*>& Tagged(std::string_view tag);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Components added inside a build scope get Awake when the outermost scope ends, so
    // a builder can wire fields first. Instantiate and scene loads open one.
    void BeginBuild() { ++buildDepth_; }
    bool building() const { return buildDepth_ > 0; }
    void EndBuild();

    // --- scenes ---
    void RegisterScene(int index, SceneBuilder builder);
    void LoadScene(int index) { pendingScene_ = index; } // after this frame
    void LoadSceneNow(int index);
    int sceneLoads() const { return sceneLoads_; }
    int activeSceneIndex() const { return activeScene_; }

    // --- routines and delayed calls ---
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Component* owner);
    void Invoke(Component* owner, std::string name, double seconds, std::function<void()> fn);
    void CancelInvoke(const Component* owner, const std::string* name);
    bool IsInvoking(const Component* owner, const std::string& name) const;
    size_t routineCount() const;
    // Routines started since the world was made, finished ones included.
    uint64_t routinesStarted() const { return nextRoutineId_ - 1; }

    // --- systems and services ---
    template <class T> T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) return static_cast<T&>(*it->second);
        auto made = std::make_unique<T>();
        T& system = *made;
        AddSystem(OrderOf<T>(), std::move(made));
        systemIndex_[typeid(T)] = &system;
        return system;
    }
    template <class T> T* FindSystem() {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    Services& services() { return services_; }
    RandomGenerator& random() { return random_; }
    InputState& input() { return input_; }
    ScreenSize& screen() { return screen_; }

    // Told after any object's activeSelf changes (the UI trace listens; one listener).
    std::function<void(GameObject&)> onActiveSelfChanged;

    // Grows whenever a parent link or child order, a component list, an enabled flag or a
    // destroy mark changes anywhere: caches of the scene's shape compare it.
    uint64_t structureVersion() const { return structureVersion_; }
    void StructureChanged() { ++structureVersion_; }

    // The objects whose components, destroy marks or parent changed (made ones included), in
    // the order it happened, so a reader that keeps a list of the scene's components patches
    // it instead of reading every object again. A reader keeps the count it has read up to;
    // one that has fallen behind what is kept (a scene load's worth) reads the world afresh.
    struct ShapeNote {
        ObjectId object;
        uint64_t serial = 0;
    };
    std::span<const ShapeNote> shapeNotes() const { return {shapeNotes_.data(), shapeNoteCount_}; }
    uint64_t shapeNotesDropped() const { return shapeNotesDropped_; } // before the first kept
    void NoteShape(const GameObject& object);

  private:
    friend class Component;
    friend class GameObject;
    friend class ObjectTag;

    struct RoutineEntry {
        Ref<Component> owner;
        uint64_t id;
        Routine routine;
        bool stopped = false;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string name;
        double due;
        uint64_t frame;
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };

    void Register(Component* c);
    void RunAwake(Component* c);
    void RunStarts();
    void RunUpdates(bool late);
    void RunUpdatesChecked(bool late, size_t from);
    void RebuildUpdateList();
    void RunRoutines();
    void RunInvokes();
    void RunDelayedDestroys();
    void FlushDestroys();
    // Takes this destroy pass's objects out of the list, in the order the list holds the rest.
    void EraseObjects(const std::vector<GameObject*>& doomed);
    static constexpr size_t kFindDoomedByLookup = 64; // more: one read through the list
    void DestroyNow(GameObject* object);
    void DestroyComponentNow(Component* c);
    void CompactRoutines();
    void UnloadScene();
    void RequestDestroy(GameObject* object);

    FrameClock clock_;
    InputState input_;
    ScreenSize screen_;
    RandomGenerator random_;
    Services services_;

    std::vector<std::unique_ptr<GameObject>> objects_; // creation order
    std::vector<Component*> updaters_; // components with Update or LateUpdate, creation order
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> awakeWork_; // EndBuild's buffer
    std::vector<Component*> pendingStart_;
    // Waiting components enabled or activated since they were last looked at, by their
    // places: the only waiting ones that may start, so the others (disabled panels, pieces
    // switched off) are not read.
    std::vector<Component*> woken_;
    uint64_t startPlaces_ = 0;
    std::vector<Component*> startWork_; // RunStarts' buffer
    void Woken(Component* c);
    void RunWokenStarts();
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    // The components due an Update (or LateUpdate), in creation order, valid while
    // componentsDirty_ is clear. Anything that changes who is due (add, start, enable,
    // activate, destroy) sets it. The hot loop reads `targets`, and where two or more
    // neighbours share a type, calls them as one run through their type's UpdateRun, which
    // reads no component to find its hook. `index` (each one's place in updaters_) is read
    // once, where a call made the list stale.
    struct UpdateList {
        struct Run {
            UpdateRun call;
            uint32_t begin, count; // in targets
        };
        std::vector<Component*> targets;
        std::vector<size_t> index;
        std::vector<Run> runs; // in order
        // The neighbours of one type gathered so far, while the list is being built.
        struct Streak {
            UpdateRun call = nullptr;
            size_t begin = 0;
        };

        void clear() {
            targets.clear();
            index.clear();
            runs.clear();
        }
        void reserve(size_t n) {
            targets.reserve(n);
            index.reserve(n);
            runs.reserve(n / 2);
        }
        void push_back(Component* c, size_t i, UpdateRun call, Streak& streak) {
            if (call != streak.call) {
                if (targets.size() - streak.begin >= 2) CloseRun(streak);
                streak = {call, targets.size()};
            }
            targets.push_back(c);
            index.push_back(i);
        }
        void CloseRun(const Streak& streak) {
            const size_t count = targets.size() - streak.begin;
            if (count >= 2)
                runs.push_back({streak.call, static_cast<uint32_t>(streak.begin),
                                static_cast<uint32_t>(count)});
        }
    };
    UpdateList updateList_;
    UpdateList lateUpdateList_;
    // Calls the list's runs while it stays valid; returns how many of its targets it called.
    template <bool Late> size_t RunListed(const UpdateList& list);
    bool componentsDirty_ = true;
    // Every component waiting for its Start was found disabled or inactive, and none has
    // been enabled, activated or added since: the next RunStarts has nothing to do.
    bool startsSettled_ = false;
    // FindKept's answer: the path, the shape it was found in, and what it names.
    struct KeptFind {
        std::string path;
        uint64_t structure = 0, made = 0;
        std::vector<GameObject*> hits;
    };
    KeptFind keptFind_;
    // Tagged's lists, one for each tag asked for (boxed: a list handed out stays put).
    struct TagList {
        std::string tag;
        std::vector<GameObject*> objects;
    };
    std::vector<std::unique_ptr<TagList>> tagLists_;
    std::vector<GameObject*>* untaggedList_ = nullptr;   // the one that takes new objects
    void Retag(GameObject& object, std::string_view to); // before the tag is written
    void Unlist(GameObject& object);
    uint64_t objectsMade_ = 0; // grows when an object is made or Instantiate names a copy
    int buildDepth_ = 0;
    uint64_t structureVersion_ = 1;
    static constexpr size_t kShapeNotesKept = 1024;
    std::array<ShapeNote, kShapeNotesKept> shapeNotes_;
    size_t shapeNoteCount_ = 0;
    uint64_t shapeNotesDropped_ = 0;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::unique_ptr<RoutineEntry>> deadRoutines_; // CompactRoutines' buffer
    std::vector<InvokeEntry> invokes_;
    uint64_t nextRoutineId_ = 1;

    std::map<int, SceneBuilder> scenes_;
    std::optional<int> pendingScene_;
    int activeScene_ = -1;
    int sceneLoads_ = 0;

    struct SystemEntry {
        SystemOrder order;
        std::unique_ptr<FrameSystem> system;
    };
    template <class T> static constexpr SystemOrder OrderOf() {
        if constexpr (requires { T::kOrder; })
            return T::kOrder;
        else
            return SystemOrder::Unlisted;
    }
    void AddSystem(SystemOrder order, std::unique_ptr<FrameSystem> system);
    template <class F> void EachSystem(F&& f);

    std::vector<SystemEntry> systems_; // in SystemOrder, then in order of creation
    std::map<std::type_index, FrameSystem*> systemIndex_;

    World* previous_ = nullptr;
};

} // namespace ty
