#include "platform/render/MeshRenderer.h"

#include "platform/World.h"

namespace ty {

MaterialRef MeshRenderer::MaterialAt(size_t i) const {
    if (materials.empty()) return nullptr;
    return i < materials.size() ? materials[i] : materials.back();
}

void ForEachRenderer(World& world, const std::function<void(MeshRenderer&)>& fn) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyRequested()) continue;
        for (MeshRenderer* r : object->GetComponents<MeshRenderer>())
            if (r->isDrawn()) fn(*r);
    }
}

} // namespace ty
