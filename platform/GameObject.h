// A named, tagged scene object with a Transform and components.
//
//   GameObject* go = CreateGameObject("Player");
//   auto* rider = go->AddComponent<CharacterControl>();
//   go->SetActive(false);
//
// Objects are owned by the World; hold them in fields as Ref<GameObject>.
#pragma once

#include "platform/CachedCast.h"
#include "platform/Component.h"
#include "platform/ObjectTag.h"
#include "platform/Transform.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace ty {

class World;

// Laid out for frames that start with cold caches, where each line read is a fetch: the
// object's first line holds its id and what walks over objects read (the components and the
// activity), and its transform's first own line starts at a line's start. (So `name`, `tag`
// and `layer`, public, come last.)
class alignas(64) GameObject : public Object {
  public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    // Line-aligned blocks from a free list of their own: the system's aligned allocation
    // costs hundreds of instructions an object (checked builds use it, for its checks).
    static void* operator new(std::size_t size, std::align_val_t align);
    static void operator delete(void* p, std::size_t size, std::align_val_t align);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    World& world() const { return world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // Whether activeInHierarchy() changed after `stamp` (platform/ChangeMarks.h). A change
    // also marks the object's transform for SubtreeChangedSince, so a reader that walks only
    // the changed subtrees meets every object switched on or off.
    bool ActiveChangedSince(uint64_t stamp) const { return activeMark_ > stamp; }
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        raw->overridesUpdate_ = !KeepsEmptyUpdate<T>;
        raw->overridesLateUpdate_ = !KeepsEmptyLateUpdate<T>;
        raw->template TakeUpdateRunsOf<T>();
        Attach(std::move(owned));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->destroyRequested_) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }
    // Into `out` (cleared first), so a caller that asks every frame can keep one buffer.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        out.clear();
        AppendComponents<T>(out);
    }
    // Depth first, this object included; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class World;
    friend class Transform;
    friend class Component;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents<T>(out);
        for (Transform* c : transform_.children())
            c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    template <class T> void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = CachedCast<T>(c.get()); t && !c->destroyRequested_) out.push_back(t);
    }
    void Attach(std::unique_ptr<Component> component);
    // Recomputes activeInHierarchy for this subtree and fires enable/disable hooks.
    void HierarchyChanged();

    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    bool dying_ = false; // taken by the destroy pass running now
    bool keepAcrossLoads_ = false;
    bool tagListed_ = false; // in one of the world's lists by tag (World::Tagged)
    uint64_t activeMark_;    // marked in the constructor, after the transform's marks
    World& world_;

  public:
    std::string name;

  private:
    Transform transform_;

  public:
    ObjectTag tag{*this};
    int layer = 0;
};

template <class T> T* Component::GetComponent() const { return owner_->GetComponent<T>(); }

} // namespace ty
