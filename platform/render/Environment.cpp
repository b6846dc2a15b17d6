/*
 * Walks the world's objects afresh on every call, keeping no cached answer, and gives null when no
 * Environment qualifies.
 */
#include "platform/render/Environment.h"

#include "platform/World.h"

namespace ty {

Environment* Environment::Of(World& world) {
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->destroyRequested()) continue;
        if (auto* env = object->GetComponent<Environment>(); env && env->enabled()) return env;
    }
    return nullptr;
}

} // namespace ty
