// The first level's lesson: until the player's first throw, a hand points at where to tap
// on the next obstacle in the player's lane. Display only: it fades the hand's image in
// and out (never hides the object), draws nothing from the seeded generator and takes no
// presses.
//
//   auto* hint = handObject->AddComponent<ThrowHint>();
//   hint->hand = handImage;  hint->player = playerRoot;
//   shooter->onTapThrown = [hint = Ref<ThrowHint>(hint)] { if (auto* h = hint.get()) h->Thrown();
//   };
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace ty {

class Image;

class ThrowHint : public Component {
  public:
    Ref<Image> hand;        // the pointer, its fingertip at the top of its rectangle
    Ref<GameObject> player; // whose lane the obstacle must block
    float reach = 30.0f;    // metres ahead within which an obstacle is pointed at
    float laneHalfWidth = 1.0f;

    // The player threw: the lesson is over for this scene.
    void Thrown() { isDone = true; }
    bool isDone = false;
    // Where the hand points, in world space, while it is shown.
    bool isPointing = false;
    Vector3 pointedAt{0.0f};

    void LateUpdate() override;

  private:
    bool FindTapPoint(Vector3& out) const;
    float alpha_ = 0.0f;
};

} // namespace ty
