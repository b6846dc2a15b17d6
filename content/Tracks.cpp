/*
 * Builds the road pieces the level generator lays end to end and hands it a pointer to each
 * template. A piece is a coloured slab with marker nodes, bent sideways when a turn is asked for,
 * and every copy passes the wiring check as it is built. A small component can also start the
 * generation itself, once, with the length the game controller gives.
 */
#include "content/Tracks.h"

#include "content/Build.h"
#include "content/Wiring.h"
#include "game/flow/GameController.h"
#include "game/level/LevelGenerator.h"

namespace ty::content {

namespace {

constexpr float kPieceLength = 20.0f;

// A straight or turning slab; its "End" marker is where the next piece attaches.
GameObject* Piece(World& w, const std::string& name, const char* colour, int turn, bool pp1) {
    // Has no parent yet; the caller places the finished copy.
    GameObject* root = build::Node(w, name, nullptr);
    Transform* t = root->transform();
    build::Part(w, "Slab", t, "box", {0, -0.2f, kPieceLength * 0.5f}, {4.0f, 0.4f, kPieceLength},
                colour);
    Vector3 end{0, 0, kPieceLength};
    // With turn 1 the bend covers x 0 to 8 and z 16 to 20, and the end marker lands on its outer
    // edge at (8, 0, 18). Turn -1 mirrors this in x.
    if (turn != 0) { // a quarter turn: the road leaves sideways
        build::Part(w, "Bend", t, "box", {turn * 4.0f, -0.2f, kPieceLength - 2.0f},
                    {8.0f, 0.4f, 4.0f}, colour);
        end = {turn * 8.0f, 0, kPieceLength - 2.0f};
    }
    build::Node(w, "End", t, end);
    if (pp1) build::Node(w, "PP1", t, {0, 0, kPieceLength * 0.5f});
    // Markers at 5, 10 and 15 m along the slab.
    for (int i = 0; i < 3; ++i)
        build::Node(w, "PathPoint", t,
                    {0, 0, kPieceLength * (0.25f + 0.25f * static_cast<float>(i))})
            ->tag = "Path";
    return root;
}

Prefab Make(const char* name, const char* colour, int turn, bool pp1) {
    // The builder runs long after this call, so the name is copied into it. The colour is kept as
    // a bare pointer and must outlive the template, as a string literal does.
    std::string n = name;
    return CheckedPrefab(
        n, [n, colour, turn, pp1](World& w) { return Piece(w, n, colour, turn, pp1); });
}

} // namespace

void AssignTrackPieces(LevelGenerator& g) {
    // Static because the generator stores addresses: the templates are built on the first call and
    // shared by any later generator.
    static const Prefab track1 = Make("Track1", "road", 0, true);
    static const Prefab turnC = Make("Track2_pathC", "roadEdge", 1, false);
    static const Prefab turnAC = Make("Track3_pathAC", "roadEdge", -1, false);
    static const Prefab puzzle = Make("Track4Puzzle", "wood", 0, true);
    static const Prefab t5 = Make("Track5", "road", 0, true);
    static const Prefab t6 = Make("Track6", "stone", 0, true);
    static const Prefab t7 = Make("Track7", "road", 0, true);
    static const Prefab t8 = Make("Track8", "stone", 0, true);
    static const Prefab t9 = Make("Track9", "road", 0, true);
    static const Prefab dominos = Make("TrackDominos", "banner", 0, true);
    static const Prefab end = Make("TrackEnd", "finish", 0, true);
    g.Track1 = &track1;
    g.Track2_90C = &turnC;
    g.Track3_90AC = &turnAC;
    g.Track4Puzzle = &puzzle;
    g.Track5 = &t5;
    g.Track6 = &t6;
    g.Track7 = &t7;
    g.Track8 = &t8;
    g.Track9 = &t9;
    g.TrackDominos = &dominos;
    g.TrackEnd = &end;
}

void GenerateRoadAtStart::Update() {
    // Switched off before the look-ups, so a missing generator or controller is not tried again.
    SetEnabled(false); // once
    if (LevelGenerator* g = generator.get())
        if (GameController* gc = GameController::Instance.get())
            g->GenerateLevelTracks(gc->GetTrackLength());
}

} // namespace ty::content
