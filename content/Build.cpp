/*
 * Creates world objects under a given parent and sets them up in one call: a rendered part, a bare
 * node, or a tagged trigger box built on such a node. Parts get no collider of their own; a caller
 * that wants one passes the object to SolidBox afterwards.
 */
#include "content/Build.h"

#include "content/Palette.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

namespace ty::build {

GameObject* Part(World& w, std::string name, Transform* parent, const char* mesh,
                 Vector3 localPosition, Vector3 localScale, const char* material) {
    GameObject* g = w.CreateObject(std::move(name), parent);
    g->transform()->SetLocalPosition(localPosition);
    g->transform()->SetLocalScale(localScale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    std::vector<MaterialRef> slots; // one slot, moved in: no initializer list's copy
    slots.push_back(palette::Get(material));
    r->materials = std::move(slots);
    return g;
}

GameObject* Node(World& w, std::string name, Transform* parent, Vector3 localPosition,
                 Vector3 eulerDegrees) {
    GameObject* g = w.CreateObject(std::move(name), parent);
    g->transform()->SetLocalPosition(localPosition);
    g->transform()->SetLocalEulerAngles(eulerDegrees);
    return g;
}

GameObject* Volume(World& w, std::string name, Transform* parent, Vector3 localPosition,
                   Vector3 size, const std::string& tag) {
    GameObject* g = Node(w, std::move(name), parent, localPosition);
    g->tag = tag;
    auto* box = g->AddComponent<BoxCollider>();
    // Node leaves the scale untouched, so the extent comes from the collider's size, not from the
    // transform as it does for a Part.
    box->size = size;
    box->isTrigger = true;
    return g;
}

void SolidBox(GameObject* g, bool trigger) {
    auto* box = g->AddComponent<BoxCollider>();
    // Stays at one unit because Part already puts the dimensions in the local scale; repeating
    // them here would count them twice.
    box->size = {1, 1, 1};
    box->isTrigger = trigger;
}

} // namespace ty::build
