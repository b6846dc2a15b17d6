// A rider's lance: nine extension segments shown one at a time (0 to 9).
//
//   spear->IncreaseLength();   // logs "Length now N" twice
#pragma once

#include "platform/Component.h"

#include <vector>

namespace ty {

class SpearLength : public Component {
  public:
    Ref<GameObject> Spear;
    Ref<Transform> spearModel;
    Ref<Transform> ext1, ext2, ext3, ext4, ext5, ext6, ext7, ext8, ext9;
    std::vector<Ref<Transform>> spearParts;
    int length = 0;

    void Start() override;
    void IncreaseLength();
    void DecreaseLength();
    void InitSpearParts();

  private:
    void CollectParts();
};

} // namespace ty
