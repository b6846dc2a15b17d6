#include "platform/GameObject.h"

#include "platform/ScratchStack.h"
#include "platform/Slab.h"
#include "platform/World.h"

namespace ty {

namespace {
ScratchStack<Transform*> gChildren; // HierarchyChanged's snapshots

// Objects sit side by side on line starts, and may end after static destructors have run:
// their rooms are kept for the program's life (one thread runs the scene).
SlabRooms& ObjectRooms() {
    static auto* rooms = new SlabRooms(sizeof(GameObject), alignof(GameObject));
    return *rooms;
}
} // namespace

void* GameObject::operator new(std::size_t size, std::align_val_t align) {
    if (TY_CHECKED_REFS || size != sizeof(GameObject)) return ::operator new(size, align);
    return ObjectRooms().Take();
}

void GameObject::operator delete(void* p, std::size_t size, std::align_val_t align) {
    if (TY_CHECKED_REFS || size != sizeof(GameObject)) return ::operator delete(p, align);
    ObjectRooms().Give(p);
}

GameObject::GameObject(World& world, std::string n)
    : world_(world), name(std::move(n)), transform_(this) {
    activeMark_ = ChangeMarks::Next();
}

void ObjectTag::Retag(std::string_view value) {
    World& world = owner_.world();
    if (!world.tagLists_.empty()) world.Retag(owner_, value); // reads the old tag
}

GameObject::~GameObject() {
    detail::NoteDeath(id(), name);
    detail::NoteDeath(transform_.id(), name);
    // Components go first: their destructors may still read the object.
    while (!components_.empty())
        components_.pop_back();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    world_.StructureChanged();
    world_.Register(c);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    HierarchyChanged();
    if (world_.onActiveSelfChanged) world_.onActiveSelfChanged(*this);
}

void GameObject::HierarchyChanged() {
    Transform* p = transform_.parent();
    bool nowActive = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (nowActive == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = nowActive;
    activeMark_ = ChangeMarks::Next();
    transform_.MarkSubtreeChanged();
    world_.componentsDirty_ = true; // who is due an Update changed
    world_.startsSettled_ = false;  // and who may start
    bool building = world_.buildDepth_ > 0;
    // Index loops: hooks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyRequested_) continue;
        if (nowActive) {
            world_.Woken(c);
            if (!c->awoken_) {
                if (!building) world_.RunAwake(c);
            } else if (c->enabled_ && !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } else {
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            world_.StopRoutinesOf(c);
        }
    }
    // A snapshot: hooks may reparent children.
    ScratchStack<Transform*>::Span children(gChildren);
    for (Transform* child : transform_.children())
        children.push_back(child);
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->gameObject()->HierarchyChanged();
}

} // namespace ty
