// The floor for per-frame calls: an empty virtual Update on heap objects of one type.
//
//   auto objects = MakeFloorTargets(10000);
//   for (auto& o : objects) o->Update();
//
// The type lives in another translation unit so the compiler cannot see through the call.
#pragma once

#include <memory>
#include <vector>

namespace ty::bench {

class FloorBase {
  public:
    virtual ~FloorBase() = default;
    virtual void Update() = 0;
};

// `count` separately allocated objects, one type behind the virtual call.
std::vector<std::unique_ptr<FloorBase>> MakeFloorTargets(int count);

} // namespace ty::bench
