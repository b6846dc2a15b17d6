#include "game/throwing/Target.h"

#include "game/ChildOrder.h"
#include "game/SceneSteps.h"
#include "game/audio/SoundManager.h"
#include "game/rider/RedBlueSpear.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/tween/Tweens.h"

namespace ty {

namespace {
constexpr float kTurnSeconds = 0.2f;

} // namespace

void Target::Start() {
    if (isRotatableTarget) {
        // The right group comes up two times in three.
        GameObject* group = Random::Int(0, 2) == 0 ? LeftObstcale.get() : rightObstcale.get();
        if (group) {
            group->SetActive(true);
            // The group's last child is never chosen (a one-child group still gets child 0).
            int index = Random::Int(0, group->transform()->childCount() - 2);
            if (Transform* child = group->transform()->GetChild(index))
                child->gameObject()->SetActive(true);
        }
    }
    HitTarget();
}

void Target::OnCollisionEnter(Collision& collision) {
    Debug::Log("hit");
    GameObject* other = collision.gameObject;
    if (!other || !other->CompareTag("Canon")) return;
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayHitTarget();
    HitTarget();
    Destroy(other);
}

void Target::HitTarget() {
    if (isRotatableTarget) {
        // The spear that shows the colour is always in the right group, whichever was picked.
        RedBlueSpear* spear = nullptr;
        if (GameObject* right = rightObstcale.get())
            if (Transform* first =
                    right->transform()->GetChild(childorder::targetGroup::kColourSpear))
                spear = first->gameObject()->GetComponent<RedBlueSpear>();
        if (isGreen) {
            if (spear) spear->SwitchToBlue();
        } else {
            if (spear) spear->SwitchToRed();
        }
        // A hit during a turn restarts it from where the target is.
        rotationTween.Kill();
        rotationTween = Tweens::Rotate(transform(), {0, isGreen ? 180.0f : 0.0f, 0}, kTurnSeconds);
    }
    SetShown(redTarget, !isGreen);
    SetShown(greenTarget, isGreen);
    isGreen = !isGreen;
}

} // namespace ty
