/*
 * Stamps renderers whose drawn values are written, resolves their material slots, sizes the
 * procedural meshes and walks the renderers a frame would draw.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/GameObject.h"
#include "platform/World.h"

namespace ty {

void DrawnValueWritten(MeshRenderer& owner) {
    owner.drawnMark_ = ChangeMarks::Next();
    // A value can be written before the renderer has an object, and then there is no transform to
    // mark.
    if (owner.gameObject()) owner.transform()->MarkSubtreeChanged();
}

MaterialRef MeshRenderer::MaterialAt(size_t i) const {
    const std::vector<MaterialRef>& slots = materials;
    if (slots.empty()) return nullptr;
    return i < slots.size() ? slots[i] : slots.back();
}

Vector3 MeshHalfExtents(std::string_view mesh) {
    if (mesh == "cylinder" || mesh == "capsule") return {0.5f, 1.0f, 0.5f};
    if (mesh == "plane") return {5.0f, 0.0f, 5.0f};
    if (mesh == "quad") return {0.5f, 0.5f, 0.0f};
    // Box and sphere land here, and so does an unknown name.
    return Vector3{0.5f};
}

void ForEachRenderer(World& world, const std::function<void(MeshRenderer&)>& fn) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyRequested()) continue;
        for (MeshRenderer* r : object->GetComponents<MeshRenderer>())
            if (r->isDrawn()) fn(*r);
    }
}

} // namespace ty
