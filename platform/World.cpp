#include "platform/World.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace ty {

namespace {
World* gCurrent = nullptr;
constexpr double kTimeEpsilon = 1e-6;
} // namespace

World::World() : previous_(gCurrent) {
    gCurrent = this;
    woken_.reserve(64); // the enables of a busy frame: steady frames never grow it
}

World::~World() {
    World* outer = gCurrent;
    gCurrent = this;
    routines_.clear(); // frames first: their locals may point into objects
    if (!tagLists_.empty()) --detail::tagsListed;
    tagLists_.clear();
    invokes_.clear();
    updaters_.clear();
    updateList_.clear();
    lateUpdateList_.clear();
    pendingAwake_.clear();
    pendingStart_.clear();
    woken_.clear();
    // Children before parents keeps every Transform's parent alive while it dies.
    while (!objects_.empty())
        objects_.pop_back();
    systems_.clear();
    gCurrent = outer == this ? previous_ : outer;
}

World& World::Current() {
    if (!gCurrent) {
        std::fputs("tiltyard: no world is running\n", stderr);
        std::abort();
    }
    return *gCurrent;
}
bool World::HasCurrent() { return gCurrent != nullptr; }
void World::MakeCurrent() { gCurrent = this; }

void World::AddSystem(SystemOrder order, std::unique_ptr<FrameSystem> system) {
    auto at = std::find_if(systems_.begin(), systems_.end(),
                           [order](const SystemEntry& e) { return e.order > order; });
    systems_.insert(at, SystemEntry{order, std::move(system)});
}

// By index: a hook may create a system (a first sound inside a contact callback), which
// grows the list under a range loop. One created this way joins the same pass when its
// place is still ahead; one placed before the system that made it starts with the next.
template <class F> void World::EachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) {
        FrameSystem* current = systems_[i].system.get();
        f(*current);
        while (systems_[i].system.get() != current)
            ++i;
    }
}

// ---------------------------------------------------------------- the frame

void World::Step(double realSeconds) {
    MakeCurrent();
    FrameTime t = clock_.Advance(realSeconds);
    RunStarts();
    input_.Sample();
    EachSystem([&](FrameSystem& s) { s.EarlyUpdate(*this); });
    for (int i = 0; i < t.fixedSteps; ++i)
        EachSystem([&](FrameSystem& s) { s.FixedStep(*this, clock_.fixedDeltaTime); });
    RunUpdates(false);
    RunRoutines();
    RunInvokes();
    EachSystem([&](FrameSystem& s) { s.TweenStep(*this, t.deltaTime, t.unscaledDeltaTime); });
    RunUpdates(true);
    EachSystem([&](FrameSystem& s) { s.PostLateUpdate(*this); });
    RunDelayedDestroys();
    FlushDestroys();
    if (pendingScene_) {
        int index = *pendingScene_;
        pendingScene_.reset();
        LoadSceneNow(index);
    }
    EachSystem([&](FrameSystem& s) { s.EndFrame(*this); });
}

// The order is that of one walk down every waiting component, then the ones added since,
// each started when it is live as the walk meets it: only the woken ones are read.
void World::RunStarts() {
    if (startsSettled_) return;
    startsSettled_ = true; // what a Start enables or adds clears it again
    RunWokenStarts();
    // A Start may create components; they start in this same pass. The lists trade buffers,
    // so a settled scene's passes allocate nothing.
    while (!pendingStart_.empty()) {
        startWork_.clear();
        startWork_.swap(pendingStart_);
        for (Component* c : startWork_) {
            if (c->destroyRequested_ || c->started_) continue;
            if (c->enabled_ && c->owner_->activeInHierarchy_) {
                c->started_ = true;
                componentsDirty_ = true;
                c->Start();
            } else {
                c->startPlace_ = ++startPlaces_; // disabled or inactive: starts once it is live
            }
        }
    }
    // Woken by the Starts above: their places are behind the walk, so the next pass has them.
}

void World::Woken(Component* c) {
    if (c->startPlace_ == 0) return;
    auto at = std::lower_bound(
        woken_.begin(), woken_.end(), c,
        [](const Component* a, const Component* b) { return a->startPlace_ < b->startPlace_; });
    if (at == woken_.end() || *at != c) woken_.insert(at, c);
}

// Each woken one in place order, as the walk meets it: one a Start wakes further down is still
// ahead of the walk, one behind it waits for the next pass.
void World::RunWokenStarts() {
    uint64_t walked = 0;
    for (;;) {
        auto next = std::upper_bound(
            woken_.begin(), woken_.end(), walked,
            [](uint64_t place, const Component* c) { return place < c->startPlace_; });
        if (next == woken_.end()) return;
        Component* c = *next;
        woken_.erase(next);
        walked = c->startPlace_;
        if (c->destroyRequested_ || c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy_)
            continue; // still waiting
        c->startPlace_ = 0;
        c->started_ = true;
        componentsDirty_ = true;
        c->Start();
    }
}

void World::RunUpdates(bool late) {
    // The list spares the hot loop a visit to every owner. While nothing changes it is
    // exact; once a call changes anything, the rest of the pass runs on the full checks.
    if (componentsDirty_) RebuildUpdateList();
    const UpdateList& list = late ? lateUpdateList_ : updateList_;
    const size_t done = late ? RunListed<true>(list) : RunListed<false>(list);
    if (componentsDirty_) RunUpdatesChecked(late, done == 0 ? 0 : list.index[done - 1] + 1);
}

template <bool Late> size_t World::RunListed(const UpdateList& list) {
    // The flag is read before every call: a call that adds a component may move the list,
    // so nothing in it is read once the flag is up.
    const UpdateList::Run* runs = list.runs.data();
    Component* const* targets = list.targets.data();
    const size_t runCount = list.runs.size(), n = list.targets.size();
    size_t done = 0;
    for (size_t k = 0;; ++k) {
        const size_t singlesEnd = k < runCount ? runs[k].begin : n;
        for (; done < singlesEnd && !componentsDirty_; ++done) {
            if constexpr (Late)
                targets[done]->LateUpdate();
            else
                targets[done]->Update();
        }
        if (k == runCount || componentsDirty_) return done;
        const UpdateList::Run r = runs[k];
        done += r.call(targets + done, r.count, componentsDirty_);
        if (componentsDirty_) return done;
    }
}

void World::RunUpdatesChecked(bool late, size_t from) {
    // Components added during this loop are not started yet, so they are skipped.
    for (size_t i = from; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->started_ || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_)
            continue;
        if (late && c->overridesLateUpdate_)
            c->LateUpdate();
        else if (!late && c->overridesUpdate_)
            c->Update();
    }
}

void World::RebuildUpdateList() {
    componentsDirty_ = false;
    updateList_.clear();
    lateUpdateList_.clear();
    UpdateList::Streak early, late;
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->started_ || !c->enabled_ || c->destroyRequested_ || !c->owner_->activeInHierarchy_)
            continue;
        if (c->overridesUpdate_) updateList_.push_back(c, i, c->updateRuns().update, early);
        if (c->overridesLateUpdate_)
            lateUpdateList_.push_back(c, i, c->updateRuns().lateUpdate, late);
    }
    updateList_.CloseRun(early);
    lateUpdateList_.CloseRun(late);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++objectsMade_;
    // Room for a delayed destroy of each object, so scheduling one later allocates nothing.
    if (delayedDestroys_.capacity() < objects_.size())
        delayedDestroys_.reserve(objects_.capacity());
    GameObject* go = objects_.back().get();
    if (untaggedList_) { // an object is made "Untagged", and made last
        untaggedList_->push_back(go);
        go->tagListed_ = true;
    }
    NoteShape(*go);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

void World::Register(Component* c) {
    c->owner_->transform()->MarkSubtreeChanged(); // what the object holds changed
    NoteShape(*c->owner_);
    // Only components with an Update or LateUpdate take part in the frame's update passes.
    if (c->overridesUpdate_ || c->overridesLateUpdate_) {
        updaters_.push_back(c);
        // The update lists grow with the components, not in the frame one first comes due.
        if (updateList_.targets.capacity() < updaters_.size()) {
            updateList_.reserve(updaters_.capacity());
            lateUpdateList_.reserve(updaters_.capacity());
        }
    }
    componentsDirty_ = true;
    if (buildDepth_ > 0)
        pendingAwake_.push_back(c);
    else if (c->owner_->activeInHierarchy_)
        RunAwake(c);
}

void World::RunAwake(Component* c) {
    if (c->awoken_) return;
    c->awoken_ = true;
    c->Awake();
    if (!c->destroyRequested_ && c->enabled_ && c->owner_->activeInHierarchy_ &&
        !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
    pendingStart_.push_back(c);
    startsSettled_ = false;
}

void World::EndBuild() {
    if (--buildDepth_ > 0) return;
    // The list and the kept buffer trade places, so builds allocate only while they grow.
    // An Awake may build again: that EndBuild finds the buffer taken and starts its own.
    std::vector<Component*> work;
    work.swap(awakeWork_);
    while (!pendingAwake_.empty()) {
        work.clear();
        work.swap(pendingAwake_);
        for (Component* c : work)
            if (!c->destroyRequested_ && c->owner_->activeInHierarchy_) RunAwake(c);
    }
    work.clear();
    if (work.capacity() > awakeWork_.capacity()) awakeWork_.swap(work);
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent, bool keepLocal,
                               std::optional<Vector3> position,
                               std::optional<Quaternion> rotation) {
    BeginBuild();
    GameObject* root = prefab.build(*this);
    constexpr std::string_view kClone = "(Clone)";
    root->name.reserve(prefab.name.size() + kClone.size());
    root->name.assign(prefab.name).append(kClone);
    ++objectsMade_;
    if (parent) root->transform()->SetParent(parent, !keepLocal);
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    EndBuild();
    return root;
}

void World::NoteShape(const GameObject& object) {
    if (shapeNoteCount_ == kShapeNotesKept) { // the older half: a reader a frame behind keeps up
        std::copy(shapeNotes_.begin() + kShapeNotesKept / 2, shapeNotes_.end(),
                  shapeNotes_.begin());
        shapeNoteCount_ = kShapeNotesKept / 2;
        shapeNotesDropped_ += kShapeNotesKept / 2;
    }
    shapeNotes_[shapeNoteCount_++] = {object.id(), object.serial()};
}

void World::RequestDestroy(GameObject* object) {
    if (object->destroyRequested_) return;
    object->destroyRequested_ = true;
    StructureChanged();
    NoteShape(*object);
    destroyQueue_.push_back(object);
}

void World::Destroy(GameObject* object, double seconds) {
    if (!object) return;
    if (seconds > 0) {
        delayedDestroys_.push_back({object->id(), clock_.time + seconds});
        return;
    }
    RequestDestroy(object);
}

void World::Destroy(Component* component, double seconds) {
    if (!component) return;
    if (seconds > 0) {
        delayedDestroys_.push_back({component->id(), clock_.time + seconds});
        return;
    }
    if (component->destroyRequested_) return;
    component->destroyRequested_ = true;
    componentsDirty_ = true;
    StructureChanged();
    NoteShape(*component->owner_);
    componentDestroyQueue_.push_back(component);
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->transform()->SetParent(nullptr, true);
    object->keepAcrossLoads_ = true;
}

namespace {
// What a name or path gives, active or not, in creation order; `take` returns true to stop.
template <class Take>
void EachNamed(const std::vector<std::unique_ptr<GameObject>>& objects, std::string_view path,
               Take&& take) {
    bool isPath = path.find('/') != std::string_view::npos;
    std::string_view first = isPath ? path.substr(0, path.find('/')) : path;
    for (const auto& o : objects) {
        if (o->name != first || (isPath && o->transform()->parent())) continue;
        GameObject* hit = o.get();
        if (isPath) {
            Transform* t = o->transform()->Find(path.substr(first.size() + 1));
            hit = t ? t->gameObject() : nullptr;
        }
        if (hit && take(hit)) return;
    }
}
} // namespace

GameObject* World::Find(std::string_view path) const {
    GameObject* found = nullptr;
    EachNamed(objects_, path, [&](GameObject* hit) {
        if (hit->activeInHierarchy_) found = hit;
        return found != nullptr;
    });
    return found;
}

GameObject* World::FindKept(std::string_view path) {
    KeptFind& kept = keptFind_;
    if (kept.path != path || kept.structure != structureVersion_ || kept.made != objectsMade_) {
        kept.path.assign(path);
        kept.structure = structureVersion_;
        kept.made = objectsMade_;
        kept.hits.clear();
        EachNamed(objects_, path, [&](GameObject* hit) {
            kept.hits.push_back(hit);
            return false;
        });
    }
    for (GameObject* hit : kept.hits)
        if (hit->activeInHierarchy_) return hit;
    return nullptr;
}

namespace {
// Where `object` goes in a list held in the order objects were made.
std::vector<GameObject*>::iterator PlaceOf(std::vector<GameObject*>& list,
                                           const GameObject& object) {
    return std::lower_bound(list.begin(), list.end(), object.serial(),
                            [](const GameObject* o, uint64_t s) { return o->serial() < s; });
}
void TakeOut(std::vector<GameObject*>& list, GameObject& object) {
    auto at = PlaceOf(list, object);
    if (at != list.end() && *at == &object) list.erase(at);
}
} // namespace

const std::vector<GameObject*>& World::Tagged(std::string_view tag) {
    for (auto& list : tagLists_)
        if (list->tag == tag) return list->objects;
    if (tagLists_.empty()) ++detail::tagsListed;
    auto& list = *tagLists_.emplace_back(std::make_unique<TagList>());
    list.tag.assign(tag);
    if (ObjectTag::kUntagged == tag) untaggedList_ = &list.objects;
    for (const auto& o : objects_)
        if (o->tag == tag) {
            list.objects.push_back(o.get());
            o->tagListed_ = true;
        }
    return list.objects;
}

void World::Retag(GameObject& object, std::string_view to) {
    bool listed = false;
    for (auto& list : tagLists_) {
        if (object.tag == list->tag) {
            TakeOut(list->objects, object);
        } else if (to == list->tag) {
            list->objects.insert(PlaceOf(list->objects, object), &object);
            listed = true;
        }
    }
    object.tagListed_ = listed;
}

void World::Unlist(GameObject& object) {
    for (auto& list : tagLists_)
        if (object.tag == list->tag) TakeOut(list->objects, object);
    object.tagListed_ = false;
}

std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    // Compacted in place; nothing below schedules another delayed destroy.
    size_t kept = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
        const DelayedDestroy d = delayedDestroys_[i];
        Object* o = Object::Resolve(d.target);
        if (!o) continue;
        if (d.due > clock_.time + kTimeEpsilon) {
            delayedDestroys_[kept++] = d;
        } else if (auto* go = dynamic_cast<GameObject*>(o)) {
            RequestDestroy(go);
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            Destroy(c, 0);
        }
    }
    delayedDestroys_.resize(kept);
}

void World::FlushDestroys() {
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        componentsDirty_ = true; // components are about to be freed
        StructureChanged();
        std::vector<GameObject*> objects;
        objects.swap(destroyQueue_);
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);

        // Hooks first, while everything they may touch still exists. Each queued object comes
        // before its children, in queue and child order: never in the order of addresses.
        std::vector<GameObject*> doomed;
        for (GameObject* root : objects) {
            std::vector<GameObject*> stack{root};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                if (g->dying_) continue; // queued together with an ancestor
                g->dying_ = true;
                g->destroyRequested_ = true;
                doomed.push_back(g);
                NoteShape(*g);
                const auto& kids = g->transform()->children();
                for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                    stack.push_back((*it)->gameObject());
            }
        }
        std::vector<Component*> finished;
        auto finish = [this, &finished](Component* c) {
            finished.push_back(c);
            c->destroyRequested_ = true;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            StopRoutinesOf(c);
            CancelInvoke(c, nullptr);
        };
        for (GameObject* g : doomed)
            for (size_t i = 0; i < g->components_.size(); ++i)
                finish(g->components_[i].get());
        for (Component* c : comps)
            finish(c);

        // Known by address, so the lists are read and the components they point at are not: on
        // a frame that starts cold, each of those is a cache line fetched. One asked to go by
        // a hook above leaves the lists in the next pass, before anything reads them again.
        std::sort(finished.begin(), finished.end());
        auto dead = [&finished](Component* c) {
            return std::binary_search(finished.begin(), finished.end(), c);
        };
        // Only components with an update take part in that list, so most passes skip it.
        if (std::any_of(finished.begin(), finished.end(), [](const Component* c) {
                return c->overridesUpdate_ || c->overridesLateUpdate_;
            }))
            updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead),
                            updaters_.end());
        pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), dead),
                            pendingStart_.end());
        woken_.erase(std::remove_if(woken_.begin(), woken_.end(), dead), woken_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead),
                            pendingAwake_.end());
        CompactRoutines();

        for (Component* c : comps) {
            c->owner_->transform()->MarkSubtreeChanged(); // what the object holds changed
            NoteShape(*c->owner_);
            auto& list = c->owner_->components_;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [c](const auto& p) { return p.get() == c; }),
                       list.end());
        }
        // Only this pass's objects go: one a hook asked to destroy goes in the next pass,
        // after its own hooks.
        for (GameObject* g : doomed) {
            if (g->tagListed_) Unlist(*g);
            Transform* t = g->transform();
            if (t->parent_ && !t->parent_->gameObject()->dying_) t->parent_->DetachChild(t);
        }
        if (!doomed.empty()) EraseObjects(doomed);
    }
}

void World::EraseObjects(const std::vector<GameObject*>& doomed) {
    // The list is in the order objects were made, so each doomed one is found by its serial:
    // the pass reads the list and a few objects, not every object after the earliest doomed
    // one (each of those a cache line fetched on a frame that starts cold). A scene's worth
    // is read through once.
    auto bySerial = [](const std::unique_ptr<GameObject>& o, uint64_t s) {
        return o->serial() < s;
    };
    std::vector<size_t> at;
    bool found = doomed.size() <= kFindDoomedByLookup;
    if (found) {
        at.reserve(doomed.size());
        for (GameObject* g : doomed) {
            auto it = std::lower_bound(objects_.begin(), objects_.end(), g->serial(), bySerial);
            found = it != objects_.end() && it->get() == g;
            if (!found) break;
            at.push_back(static_cast<size_t>(it - objects_.begin()));
        }
        std::sort(at.begin(), at.end());
    }
    if (!found) {
        at.clear();
        uint64_t earliest = doomed.front()->serial();
        for (GameObject* g : doomed)
            earliest = std::min(earliest, g->serial());
        for (size_t i = static_cast<size_t>(
                 std::lower_bound(objects_.begin(), objects_.end(), earliest, bySerial) -
                 objects_.begin());
             i < objects_.size(); ++i)
            if (objects_[i]->dying_) at.push_back(i);
    }
    if (at.empty()) return;
    // What std::remove_if does over the same flags, move for move.
    size_t out = at.front();
    for (size_t i = at.front(), k = 0; i < objects_.size(); ++i) {
        if (k < at.size() && at[k] == i) {
            ++k;
            continue;
        }
        objects_[out++] = std::move(objects_[i]);
    }
    objects_.erase(objects_.begin() + static_cast<std::ptrdiff_t>(out), objects_.end());
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int index, SceneBuilder builder) { scenes_[index] = std::move(builder); }

void World::UnloadScene() {
    EachSystem([&](FrameSystem& s) { s.SceneUnloading(*this); });
    for (GameObject* root : Roots())
        if (!root->keepAcrossLoads_) RequestDestroy(root);
    FlushDestroys();
    delayedDestroys_.clear();
}

void World::LoadSceneNow(int index) {
    MakeCurrent();
    auto it = scenes_.find(index);
    if (it == scenes_.end()) {
        std::fprintf(stderr, "tiltyard: no scene %d\n", index);
        return;
    }
    if (activeScene_ >= 0) UnloadScene();
    activeScene_ = index;
    ++sceneLoads_;
    BeginBuild();
    it->second(*this);
    EndBuild();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    RoutineHandle h{nextRoutineId_++};
    if (routine.done() || !owner || !owner->owner_->activeInHierarchy_) return h;
    routines_.push_back(
        std::make_unique<RoutineEntry>(RoutineEntry{owner, h.id, std::move(routine)}));
    return h;
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines_)
        if (e->owner.get() == owner) e->stopped = true;
}

size_t World::routineCount() const {
    return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(),
                                             [](const auto& e) { return !e->stopped; }));
}

void World::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (e->stopped) continue;
        Component* owner = e->owner.get();
        if (!owner || owner->destroyRequested_ || !owner->owner_->activeInHierarchy_) {
            e->stopped = true;
            continue;
        }
        if (e->routine.Tick(clock_)) e->stopped = true;
    }
    CompactRoutines();
}

void World::CompactRoutines() {
    // Moved out first: destroying a frame may run code that touches the list (even this).
    size_t kept = 0;
    for (size_t i = 0; i < routines_.size(); ++i) {
        if (routines_[i]->stopped)
            deadRoutines_.push_back(std::move(routines_[i]));
        else if (kept++ != i)
            routines_[kept - 1] = std::move(routines_[i]);
    }
    routines_.resize(kept);
    while (!deadRoutines_.empty()) {
        std::unique_ptr<RoutineEntry> last = std::move(deadRoutines_.back());
        deadRoutines_.pop_back();
    }
}

void World::Invoke(Component* owner, std::string name, double seconds, std::function<void()> fn) {
    invokes_.push_back(
        {owner, std::move(name), clock_.time + seconds, clock_.frameCount, std::move(fn)});
}

void World::CancelInvoke(const Component* owner, const std::string* name) {
    for (auto& e : invokes_)
        if (e.owner.get() == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
        return !e.cancelled && e.owner.get() == owner && e.name == name;
    });
}

void World::RunInvokes() {
    for (size_t i = 0; i < invokes_.size(); ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.cancelled) continue;
        Component* owner = e.owner.get();
        if (!owner || owner->destroyRequested_) {
            e.cancelled = true;
            continue;
        }
        if (e.frame >= clock_.frameCount || e.due > clock_.time + kTimeEpsilon) continue;
        e.cancelled = true;
        auto fn = std::move(e.fn); // the call may push more invokes
        fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
}

} // namespace ty
