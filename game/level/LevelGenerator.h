// Assembles a road from track-piece templates; pools grow with the level; one turn at most.
//
//   levelGenerator->GenerateLevelTracks(6);
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Scene.h"

#include <vector>

namespace ty {

// Start fills both pools from the level, and GenerateLevelTracks draws from them. A draw from an
// empty pool gives no piece, and the road then ends early.
class LevelGenerator : public Component {
  public:
    int TrackLength = 5;
    std::vector<const Prefab*> genericTracks;
    const Prefab* Track1 = nullptr;
    const Prefab* Track2_90C = nullptr;
    const Prefab* Track3_90AC = nullptr;
    const Prefab* Track4Puzzle = nullptr;
    const Prefab* Track5 = nullptr;
    const Prefab* Track6 = nullptr;
    const Prefab* Track7 = nullptr;
    const Prefab* Track8 = nullptr;
    const Prefab* Track9 = nullptr;
    const Prefab* TrackDominos = nullptr;
    const Prefab* TrackEnd = nullptr;
    std::vector<const Prefab*> straightTracks;
    // -1 while the road is straight, 0 after a clockwise turn, 1 after an anticlockwise one. Once
    // set it stays, and later pieces get yaw 90 or -90.
    int lastTrackid = -1;

    void Start() override;
    void GenerateLevelTracks(int length);
    // Returns null when the chosen template is unset, leaving lastTrackid as it was.
    Transform* SpawnTrackAt(Vector3 pos, bool isStart, bool isBeforeEnd, bool isEnd, bool isPuzzle,
                            bool isClockWise, bool isAnticlockWise);
    void GetTrackPoints(Transform* track);
    void GenerateCombinedPath() {}

  private:
    void SetTrackLength(int length) { TrackLength = length; }
};

} // namespace ty
