/*
 * Measures what the main camera shows and turns it into one JSON line per frame. SampleFraming
 * builds a single Eye from the camera and its current shake, and both the rider lookup and the
 * pass over the drawn objects project through it, so the numbers of one sample belong together.
 * FramingLine only formats a sample. FramingTrace owns the file and does no measuring while none
 * is open.
 */
#include "app/FramingTrace.h"

#include "content/Palette.h"
#include "game/rider/CharacterControl.h"
#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/FeedbackSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace ty {

namespace {

constexpr const char* kFinalOpponentPath = "Road/EndWallWin(Clone)/Finaloppoonent";
// Where a seated rider is looked for: between the saddle and the helmet.
const Vector3 kSeatedBody{0.0f, 1.5f, 0.0f};

bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

// Walks the tree below `t` and grows `box` by each drawn mesh. An inactive object ends its branch,
// while an active one without a drawn mesh still has its children visited.
void AddDrawnParts(const Eye& eye, Transform* t, ScreenBox& box) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (auto* r = t->gameObject()->GetComponent<MeshRenderer>(); r && r->isDrawn())
        box.Add(eye, t->localToWorldMatrix(), MeshHalfExtents(r->mesh));
    for (int i = 0; i < t->childCount(); ++i)
        AddDrawnParts(eye, t->GetChild(i), box);
}

// A null root, one without a CharacterControl or an inactive one gives a result with `present`
// false, so callers may pass on a failed lookup unchecked.
RiderOnScreen Locate(const Eye& eye, GameObject* root) {
    RiderOnScreen r;
    auto* rider = root ? root->GetComponent<CharacterControl>() : nullptr;
    if (!rider || !root->activeInHierarchy()) return r;
    r.present = true;
    r.name = root->name;
    // Both halves are needed: with the original hidden but no ragdoll shown yet, the rider still
    // counts as seated and is measured from its root.
    r.fallen = !Shown(rider->originalCharacter) && Shown(rider->ragDoll);
    Vector3 body = root->transform()->TransformPoint(kSeatedBody);
    Transform* drawn = root->transform();
    if (r.fallen) { // the ragdoll's drawn body, which comes to rest on the road
        Transform* doll = rider->ragDoll->transform();
        body = doll->childCount() > 0 ? doll->GetChild(0)->position() : doll->position();
        drawn = doll;
    }
    r.spot = Project(eye, body);
    AddDrawnParts(eye, drawn, r.body);
    return r;
}

// Takes the first match in the world's object order. Objects already asked to be destroyed are
// passed over although they are still listed, as are riders with reverseDirection set.
GameObject* CurrentOpponent(World& world) {
    for (const auto& o : world.objects()) {
        if (!o->activeInHierarchy() || o->destroyRequested()) continue;
        auto* rider = o->GetComponent<CharacterControl>();
        if (rider && !rider->isPlayer && !rider->reverseDirection) return o.get();
    }
    return nullptr;
}

void MeasureObjects(World& world, const Eye& eye, FramingSample& s) {
    // Starts beyond any real gap so the first object seen is taken. Both comparisons are strict,
    // so on a tie the earlier object stays, and one with a share of 0 never becomes the largest.
    float nearestGap = 1e9f;
    ForEachRenderer(world, [&](MeshRenderer& r) {
        MaterialRef m = r.MaterialAt(0);
        // Slot 0 alone decides whether an object is ground; an object without a material there is
        // still measured.
        if (m && palette::IsGround(*m)) return;
        Coverage c = CoverageOf(eye, r.transform()->localToWorldMatrix(), MeshHalfExtents(r.mesh));
        if (!c.seen) return;
        if (c.nearGap < nearestGap) {
            nearestGap = c.nearGap;
            s.nearest = r.gameObject()->name;
            s.nearestGap = c.nearGap;
            s.nearestShare = c.share;
        }
        if (c.share > s.largestShare) {
            s.largest = r.gameObject()->name;
            s.largestShare = c.share;
        }
    });
}

// Three decimals, worked out in double: 0.47149 becomes 471.49, then 471, then 0.471. Dividing in
// float would print a long tail of digits instead.
nlohmann::ordered_json Rounded(float v) { return std::round(v * 1000.0) / 1000.0; }

nlohmann::ordered_json RiderJson(const RiderOnScreen& r) {
    if (!r.present) return nullptr;
    return {{"name", r.name},
            {"fallen", r.fallen},
            {"on", r.spot.onScreen},
            {"x", Rounded(r.spot.at.x)},
            {"y", Rounded(r.spot.at.y)},
            {"depth", Rounded(r.spot.depth)},
            {"whole", r.body.inside()},
            {"box", r.body.any ? nlohmann::ordered_json{Rounded(r.body.lo.x), Rounded(r.body.lo.y),
                                                        Rounded(r.body.hi.x), Rounded(r.body.hi.y)}
                               : nlohmann::ordered_json(nullptr)}};
}

} // namespace

FramingSample SampleFraming(World& world) {
    FramingSample s;
    s.t = world.clock().unscaledTime;
    s.timeScale = static_cast<float>(world.clock().timeScale);
    Camera* camera = Camera::MainOf(world);
    // Without a main camera the sample keeps its defaults apart from the two clock values, so the
    // trace still gets a line for this frame.
    if (!camera) return s;
    Vector2 shake{0.0f};
    if (auto* brain = world.FindSystem<CameraBrain>()) {
        shake = brain->shakeOffset();
        if (VirtualCamera* live = brain->activeCamera()) s.view = live->gameObject()->name;
        s.blending = brain->isBlending();
    }
    s.shake = glm::length(shake);
    if (auto* feedback = world.FindSystem<FeedbackSystem>()) s.flash = feedback->activeFlash().a;
    // The shake is part of the eye, so riders and objects are placed where the shaken picture has
    // them.
    const Eye eye = Eye::Of(*camera, shake);
    s.player = Locate(eye, world.Find("Player"));
    s.opponent = Locate(eye, CurrentOpponent(world));
    s.finalOpponent = Locate(eye, world.Find(kFinalOpponentPath));
    MeasureObjects(world, eye, s);
    return s;
}

std::string FramingLine(const FramingSample& s) {
    // ordered_json writes keys in the order given here, which keeps the lines of two runs easy to
    // compare.
    nlohmann::ordered_json j = {{"t", std::round(s.t * 1000.0) / 1000.0},
                                {"view", s.view},
                                {"blending", s.blending},
                                {"timeScale", Rounded(s.timeScale)},
                                {"shake", Rounded(s.shake)},
                                {"flash", Rounded(s.flash)},
                                {"player", RiderJson(s.player)},
                                {"opponent", RiderJson(s.opponent)},
                                {"final", RiderJson(s.finalOpponent)}};
    // The name stays empty when no object was seen, and the entry is then null rather than a gap
    // of 0, which would read as an object touching the near plane.
    j["nearest"] = s.nearest.empty() ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json{{"object", s.nearest},
                                                              {"gap", Rounded(s.nearestGap)},
                                                              {"share", Rounded(s.nearestShare)}};
    j["largest"] = s.largest.empty() ? nlohmann::ordered_json(nullptr)
                                     : nlohmann::ordered_json{{"object", s.largest},
                                                              {"share", Rounded(s.largestShare)}};
    return j.dump();
}

bool FramingTrace::Open(const std::string& path) {
    // An empty path is a success that leaves file_ null, the state Write and the destructor test
    // for.
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void FramingTrace::Write(World& world) {
    if (!file_) return;
    std::string line = FramingLine(SampleFraming(world)) + "\n";
    std::fputs(line.c_str(), file_);
}

FramingTrace::~FramingTrace() {
    if (file_) std::fclose(file_);
}

} // namespace ty
