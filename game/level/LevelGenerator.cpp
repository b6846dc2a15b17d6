#include "game/level/LevelGenerator.h"

#include "game/flow/GameController.h"
#include "platform/Random.h"

#include <string>

namespace ty {

namespace {
const Vector3 kStartPosition{3.85f, -2.76f, -20.2f};
constexpr float kQuarterTurn = 90.0f;
constexpr float kPp1Nudge = -0.006f;

// Without a controller (a scene error) the generator behaves as on the first level.
int ControllerLevel() {
    GameController* gc = GameController::Instance.get();
    return gc ? gc->GetCurrentLevel() : 1;
}

const Prefab* Draw(const std::vector<const Prefab*>& pool) {
    if (pool.empty()) return nullptr;
    return pool[Random::Int(0, static_cast<int>(pool.size()) - 1)];
}

Transform* EndOf(Transform* piece) { return piece ? piece->Find("End") : nullptr; }
} // namespace

void LevelGenerator::Start() {
    // Each row needs the level of the one before it, so stop at the first one missed.
    const int level = ControllerLevel();
    genericTracks.push_back(Track1);
    genericTracks.push_back(TrackDominos);
    straightTracks = {Track1, TrackDominos};
    if (level < 4) return;
    genericTracks.insert(genericTracks.end(), {Track5, Track2_90C, Track3_90AC});
    straightTracks.insert(straightTracks.end(), {Track5, Track6});
    if (level < 7) return;
    genericTracks.insert(genericTracks.end(), {Track6, Track7});
    straightTracks.push_back(Track7);
    if (level < 10) return;
    genericTracks.insert(genericTracks.end(), {Track8, Track9, Track4Puzzle});
    straightTracks.insert(straightTracks.end(), {Track8, Track9, Track4Puzzle});
}

void LevelGenerator::GenerateLevelTracks(int length) {
    if (GameController* gc = GameController::Instance.get()) SetTrackLength(gc->GetTrackLength());

    Transform* previous = SpawnTrackAt(kStartPosition, true, false, false, false, false, false);
    GetTrackPoints(previous);

    // Both slots are drawn up front; the second one counts only from level 5.
    const int a = Random::Int(0, length - 1);
    const int b = Random::Int(0, length - 1);
    const bool secondPuzzle = ControllerLevel() >= 5;

    for (int i = 0; i < length; ++i) {
        Transform* end = EndOf(previous);
        if (!end) return; // a piece without "End" is a content error: the road stops here
        const Vector3 p = end->position();
        const bool cw = lastTrackid == 0;
        const bool acw = lastTrackid == 1;
        Transform* piece = nullptr;
        if (i == a || (i == b && secondPuzzle)) {
            piece = SpawnTrackAt(p, false, false, false, true, cw, acw);
        } else {
            piece = SpawnTrackAt(p, false, false, false, false, cw, acw);
            // The road turns only through a turn piece's name, and only once.
            if (piece && !cw && !acw) {
                const std::string& name = piece->gameObject()->name;
                if (name.find("pathC") != std::string::npos)
                    lastTrackid = 0;
                else if (name.find("pathAC") != std::string::npos)
                    lastTrackid = 1;
            }
        }
        GetTrackPoints(piece);
        previous = piece;
    }

    Transform* end = EndOf(previous);
    if (!end) return;
    Transform* last = SpawnTrackAt(end->position(), false, false, true, false, lastTrackid == 0,
                                   lastTrackid == 1);
    GetTrackPoints(last);
}

Transform* LevelGenerator::SpawnTrackAt(Vector3 pos, bool isStart, bool isBeforeEnd, bool isEnd,
                                        bool isPuzzle, bool isClockWise, bool isAnticlockWise) {
    (void)isBeforeEnd;
    const Prefab* tpl = nullptr;
    float yaw = 0.0f;
    int direction = lastTrackid;
    if (isStart) {
        tpl = Track1;
    } else if (isEnd) {
        tpl = TrackEnd;
        yaw = isClockWise ? kQuarterTurn : (isAnticlockWise ? -kQuarterTurn : 0.0f);
    } else {
        tpl = isPuzzle ? Track4Puzzle : nullptr;
        if (isClockWise) {
            yaw = kQuarterTurn;
            direction = 0;
        } else if (isAnticlockWise) {
            yaw = -kQuarterTurn;
            direction = 1;
        }
        if (!isPuzzle) tpl = Draw(isClockWise || isAnticlockWise ? straightTracks : genericTracks);
    }
    if (!tpl) return nullptr; // an unset template is a content error

    GameObject* piece = Instantiate(*tpl, pos, EulerDegrees({0.0f, yaw, 0.0f}));
    lastTrackid = direction;
    // A clockwise piece has its path point "PP1" nudged along its local x.
    if (isClockWise && !isStart)
        if (Transform* pp1 = piece->transform()->Find("PP1")) {
            Vector3 nudged = pp1->localPosition();
            nudged.x += kPp1Nudge;
            pp1->SetLocalPosition(nudged);
        }
    return piece->transform();
}

void LevelGenerator::GetTrackPoints(Transform* track) {
    // The path markers are visited but not kept: nothing builds a path from them yet.
    if (!track) return;
    int markers = 0;
    for (Transform* child : track->children())
        if (child->gameObject()->CompareTag("Path")) ++markers;
    (void)markers;
}

} // namespace ty
