/*
 * Builds heap objects of a type hidden in this file, so callers hold them as FloorBase and reach
 * the empty Update through virtual dispatch.
 */
#include "bench/FloorTarget.h"

namespace ty::bench {

namespace {
class EmptyUpdate : public FloorBase {
  public:
    void Update() override {}
};
} // namespace

std::vector<std::unique_ptr<FloorBase>> MakeFloorTargets(int count) {
    std::vector<std::unique_ptr<FloorBase>> out;
    out.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_unique<EmptyUpdate>());
    return out;
}

} // namespace ty::bench
