#include "game/throwing/DoorController.h"

#include "game/ChildOrder.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

namespace ty {

namespace {
constexpr float kSwingSeconds = 0.5f;

void SwingLeaf(const Ref<GameObject>& leaf, Tween& running, float endX) {
    running.Kill(); // a toggle mid-swing turns the leaf back from where it is
    if (GameObject* g = leaf.get()) running = Tweens::ScaleX(g->transform(), endX, kSwingSeconds);
}
} // namespace

void DoorController::OnTriggerEnter(Collider& other) {
    GameObject* entering = other.gameObject();
    Debug::Log("Door Triggered by : ", entering->name);
    if (!entering->CompareTag("Canon")) return;
    isOpen = !isOpen;
    // The thrown object flies on through, without a volume.
    Destroy(&other);
    float endX = isOpen ? 0.0f : 1.0f;
    SwingLeaf(rightDoor, rightDoorTween, endX);
    SwingLeaf(leftDoor, leftDoorTween, endX);
    if (Transform* blocker = transform()->GetChild(childorder::door::kBlocker))
        if (auto* volume = blocker->gameObject()->GetComponent<BoxCollider>())
            volume->SetEnabled(!isOpen);
}

} // namespace ty
