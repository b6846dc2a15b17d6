// A small mark where a throwing tap met nothing, so that the tap is seen to count. Display
// only: it moves and fades its own image, never scales it or hides its object.
//
//   auto* miss = markObject->AddComponent<MissMark>();
//   miss->mark = markImage;
//   miss->Show(Input::pointerPosition());   // screen pixels, origin bottom left
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace ty {

class Image;

class MissMark : public Component {
  public:
    Ref<Image> mark;
    float seconds = 0.6f; // from shown to gone

    void Show(Vector2 screen);
    void LateUpdate() override;

  private:
    float left_ = 0.0f;
};

} // namespace ty
