/*
 * Removes its whole object the moment something tagged "Canon" enters; other entrants are ignored.
 */
#include "game/throwing/PalletsCollision.h"

#include "platform/Scene.h"
#include "platform/physics/Collider.h"

namespace ty {

void PalletsCollision::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Canon")) Destroy(gameObject());
}

} // namespace ty
