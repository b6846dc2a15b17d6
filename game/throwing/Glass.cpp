#include "game/throwing/Glass.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"

namespace ty {

void Glass::OnTriggerEnter(Collider& other) {
    const std::string& name = other.gameObject()->name;
    Debug::Log("Door Triggered by : ", name);
    if (name != "Throwable(Clone)") return;
    // Only the spear's volume goes: the spear flies on through the broken pane.
    Destroy(&other);
    if (GameObject* pane = glass.get()) pane->SetActive(false);
    if (auto* volume = GetComponent<BoxCollider>()) volume->SetEnabled(false);
    if (GameObject* parts = glassParts.get()) parts->SetActive(true);
}

} // namespace ty
