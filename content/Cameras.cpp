#include "content/Cameras.h"

#include "content/Build.h"
#include "content/CameraTargets.h"
#include "content/OpeningShot.h"
#include "game/rider/CharacterControl.h"
#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"

namespace ty::content {

namespace {
VirtualCamera* View(World& w, const char* name, Transform* follow, Transform* look, Vector3 offset,
                    int priority, float fov = 60) {
    GameObject* g = w.CreateObject(name);
    auto* v = g->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->follow = follow;
    v->lookAt = look;
    v->followOffset = offset;
    v->fieldOfView = fov;
    return v;
}

// A joust view: a short blend in that carries the point looked at across.
VirtualCamera* JoustView(World& w, const char* name, Transform* follow, Transform* look,
                         Vector3 offset, float fov) {
    VirtualCamera* v = View(w, name, follow, look, offset, 0, fov);
    v->blendIn = 0.8f;
    v->blendByLook = true;
    return v;
}
} // namespace

CameraRig BuildCameras(World& w, GameObject* rider) {
    GameObject* main = w.CreateObject("Main Camera");
    main->tag = "MainCamera";
    main->transform()->SetLocalPosition({0, 5, -9});
    main->AddComponent<Camera>()->fieldOfView = 60;

    Transform* r = rider->transform();
    Transform* ahead = build::Node(w, "CameraLook", r, {0.6f, 1.6f, 9})->transform();
    Transform* chest = build::Node(w, "CameraChest", r, {0, 1.8f, 0})->transform();
    // The joust's views follow the riders' bodies, however they fall.
    auto* framing = w.CreateObject("JoustFraming")->AddComponent<JoustFraming>();
    framing->player = rider->GetComponent<CharacterControl>();
    Transform* body = build::Node(w, "PlayerBody", nullptr)->transform();
    Transform* between = build::Node(w, "BetweenRiders", nullptr)->transform();
    Transform* rear = build::Node(w, "BehindRiders", nullptr)->transform();
    framing->playerBody = body;
    framing->rivalBody = build::Node(w, "RivalBody", nullptr)->transform();
    framing->between = between;
    framing->rear = rear;

    CameraRig rig;
    // Resting priorities stay below the gameplay view's 10 until the joust raises them.
    // The blend from the intro view's rig into the gameplay view is what the run's first
    // throws aim through, so the rig stays put; the title shows OpeningShot's picture.
    rig.intro = View(w, "camIntro", r, chest, {3.5f, 2.6f, 5.5f}, 11, 50);
    rig.gameplay = View(w, "camGameplay", r, ahead, {0.9f, 4.6f, -8.0f}, 1, 62);
    rig.gameplay->gameObject()->SetActive(false);
    auto* opening = w.CreateObject("OpeningShot")->AddComponent<OpeningShot>();
    opening->intro = rig.intro;
    opening->gameplay = rig.gameplay;
    opening->rider = r;
    w.System<CameraBrain>().staging = opening;
    // The run up: over the player's shoulder down the lists, then low beside it, then high
    // behind both riders as they close; each view looks between the riders, so both stay
    // in the picture, and the clash is seen from behind the rearmost of them.
    rig.end = JoustView(w, "vcamEnd", body, between, {-1.3f, 1.5f, -6.0f}, 50);
    rig.front = JoustView(w, "vcamFront", body, between, {1.2f, 0.8f, -6.5f}, 50);
    rig.top = JoustView(w, "vcamTop", rear, between, {-1.0f, 5.5f, -10.0f}, 50);
    // After the clash: beside and behind the player (riding on, or where its ragdoll lies).
    rig.player = JoustView(w, "vcamPlayer", body, body, {-3.0f, 1.2f, -3.5f}, 50);
    // The win cut-scene swings around the winner, who has stopped before the princess.
    // It comes to rest high behind the winner looking down the lists at the princess, the
    // picture the won panel opens over (taps there still reach the scene).
    Transform* weddingLook = build::Node(w, "WeddingLook", nullptr)->transform();
    VirtualCamera* wedding = JoustView(w, "vcamWedding", r, weddingLook, {-7, 2, 2}, 65);
    auto* orbit = wedding->gameObject()->AddComponent<OrbitRig>();
    orbit->view = wedding;
    orbit->look = weddingLook;
    orbit->lookFrom = body;
    orbit->lookTo = ahead;
    rig.wedding = wedding;
    return rig;
}

} // namespace ty::content
