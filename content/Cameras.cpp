#include "content/Cameras.h"

#include "content/Build.h"
#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"

namespace ty::content {

namespace {
VirtualCamera* View(World& w, const char* name, Transform* follow, Transform* look, Vector3 offset,
                    int priority, float fov = 60) {
    GameObject* g = w.CreateObject(name);
    auto* v = g->AddComponent<VirtualCamera>();
    v->follow = follow;
    v->lookAt = look;
    v->followOffset = offset;
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
}
} // namespace

CameraRig BuildCameras(World& w, GameObject* rider) {
    GameObject* main = w.CreateObject("Main Camera");
    main->tag = "MainCamera";
    main->transform()->localPosition = {0, 5, -9};
    main->AddComponent<Camera>()->fieldOfView = 60;

    Transform* r = rider->transform();
    Transform* ahead = build::Node(w, "CameraLook", r, {0.6f, 1.6f, 9})->transform();
    Transform* chest = build::Node(w, "CameraChest", r, {0, 1.8f, 0})->transform();
    CameraRig rig;
    // Resting priorities stay below the gameplay view's 10 until the joust raises them.
    rig.intro = View(w, "camIntro", r, chest, {3.5f, 2.6f, 5.5f}, 11, 50);
    rig.gameplay = View(w, "camGameplay", r, ahead, {0.9f, 4.6f, -8.0f}, 1, 62);
    rig.gameplay->gameObject()->SetActive(false);
    rig.end = View(w, "vcamEnd", r, chest, {6.5f, 3.0f, 2.0f}, 0, 55);
    rig.front = View(w, "vcamFront", r, chest, {1.5f, 2.8f, 9.0f}, 0, 55);
    rig.top = View(w, "vcamTop", r, ahead, {0.5f, 9.0f, -6.0f}, 0, 60);
    rig.player = View(w, "vcamPlayer", r, chest, {-2.5f, 2.4f, -4.5f}, 0, 55);
    rig.wedding = View(w, "vcamWedding", r, ahead, {0.0f, 5.0f, -12.0f}, 0, 65);
    return rig;
}

} // namespace ty::content
