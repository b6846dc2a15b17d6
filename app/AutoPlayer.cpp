#include "app/AutoPlayer.h"

#include "game/flow/GameController.h"
#include "game/throwing/DoorController.h"
#include "game/throwing/Target.h"
#include "game/ui/UIManager.h"
#include "platform/PointerPacer.h"
#include "platform/World.h"
#include "platform/camera/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace ty {

namespace {

bool Visible(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

// Seconds of real time, the clock scripted and built-in presses count.
double Now(World& w) { return w.clock().unscaledTime; }

class ScriptedPlayer : public AutoPlayer {
  protected:
    double nextAction_ = 0;
    // At most one press every `gap` seconds of real time.
    bool Ready(World& w, double gap) {
        if (Now(w) < nextAction_) return false;
        nextAction_ = Now(w) + gap;
        return true;
    }
};

// Throws at what blocks its lane, taps the joust full, stops the wheel and claims.
class WinningPlayer : public ScriptedPlayer {
  public:
    void BeforeFrame(World& w) override {
        GameController* gc = GameController::Instance.get();
        if (!gc || !gc->uIManager) return;
        UIManager& ui = *gc->uIManager;
        if (Visible(ui.tapToStart)) {
            if (Ready(w, 0.5)) PressControl(w, "TapToStartClicked");
            return;
        }
        if (!Visible(ui.gameOverWonPanel)) wheelStopped_ = false; // a new level's wheel
        if (Visible(ui.gameOverWonPanel)) {
            if (!wheelStopped_) {
                // Wait for the pointer to pass the middle band before stopping it.
                if (ui.multipliedMoney > 0 && Ready(w, 0.3) && PressControl(w, "LuckWheelClikced"))
                    wheelStopped_ = true;
            } else if (Ready(w, 0.5)) {
                PressControl(w, "AddWheelScore");
            }
            return;
        }
        if (Visible(ui.gameOverLostPanel)) {
            if (Ready(w, 0.5)) PressControl(w, "Retry");
            return;
        }
        if (Visible(ui.progressHolder)) { // the joust: tap every other frame
            if (Ready(w, 1.0 / 30)) PressAt(w, Screen::width() * 0.5f, Screen::height() * 0.35f);
            return;
        }
        if (gc->isGameStarted && !gc->isGameWon && Ready(w, 0.35)) ThrowAtBlocker(w);
    }

  private:
    // Where a spear clears what blocks: a target's board, a door's own volume, else the blocker.
    Vector3 AimPoint(Collider* blocker) {
        for (Transform* t = blocker->transform(); t; t = t->parent()) {
            GameObject* g = t->gameObject();
            if (g->GetComponent<Target>() || g->GetComponent<DoorController>()) {
                g->GetComponents<Collider>(colliders_);
                for (Collider* c : colliders_)
                    if (c->enabled()) return c->bounds().center();
            }
        }
        return blocker->bounds().center();
    }

    void ThrowAtBlocker(World& w) {
        GameObject* player = w.Find("Player");
        Camera* cam = Camera::main();
        if (!player || !cam) return;
        Vector3 me = player->transform()->position();
        Collider* best = nullptr;
        float bestZ = 1e9f;
        for (GameObject* o : w.Tagged("Hit")) {
            if (!o->activeInHierarchy()) continue;
            o->GetComponents<Collider>(colliders_);
            for (Collider* c : colliders_) {
                if (!c->enabled()) continue;
                Bounds b = c->bounds();
                Vector3 p = b.center();
                // Ahead, in reach, and across our lane.
                if (p.z < me.z + 6 || p.z > me.z + 45) continue;
                if (std::fabs(p.x - me.x) > b.extents().x + 0.5f) continue;
                if (p.z < bestZ) {
                    bestZ = p.z;
                    best = c;
                }
            }
        }
        if (!best) return;
        Vector3 s = cam->WorldToScreenPoint(AimPoint(best));
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > Screen::width() || s.y > Screen::height())
            return;
        PressAt(w, s.x, s.y);
    }
    bool wheelStopped_ = false;
    std::vector<Collider*> colliders_; // kept: the look runs every few frames
};

// Starts, never throws or taps the joust, and retries on the lost panel.
class LosingPlayer : public ScriptedPlayer {
  public:
    void BeforeFrame(World& w) override {
        GameController* gc = GameController::Instance.get();
        if (!gc || !gc->uIManager) return;
        UIManager& ui = *gc->uIManager;
        if (Visible(ui.tapToStart) && Ready(w, 0.5))
            PressControl(w, "TapToStartClicked");
        else if (Visible(ui.gameOverLostPanel) && Ready(w, 0.5))
            PressControl(w, "Retry");
        else if (Visible(ui.gameOverWonPanel) && Ready(w, 0.5))
            PressControl(w, "AddWheelScoreWithoutAds");
    }
};

// Presses at random times, places and controls.
class RandomPlayer : public ScriptedPlayer {
  public:
    void BeforeFrame(World& w) override {
        if (Now(w) < nextAction_) return;
        nextAction_ = Now(w) + w.random().Float(0.05f, 0.8f);
        std::vector<Button*> buttons;
        for (const auto& o : w.objects())
            if (o->activeInHierarchy())
                for (Button* b : o->GetComponents<Button>())
                    if (b->enabled() && b->interactable) buttons.push_back(b);
        if (!buttons.empty() && w.random().Int(0, 3) == 0) {
            Button* b = buttons[static_cast<size_t>(
                w.random().Int(0, static_cast<int>(buttons.size()) - 1))];
            PressControl(w, b->gameObject()->name);
            return;
        }
        PressAt(w, w.random().Float(0, static_cast<float>(Screen::width())),
                w.random().Float(0, static_cast<float>(Screen::height())));
    }
};

} // namespace

std::unique_ptr<AutoPlayer> MakeAutoPlayer(Autoplay mode) {
    switch (mode) {
    case Autoplay::Win:
        return std::make_unique<WinningPlayer>();
    case Autoplay::Lose:
        return std::make_unique<LosingPlayer>();
    case Autoplay::Random:
        return std::make_unique<RandomPlayer>();
    case Autoplay::None:
        break;
    }
    return nullptr;
}

bool PressControl(World& world, std::string_view name) {
    for (const auto& o : world.objects()) {
        if (o->name != name || !o->activeInHierarchy()) continue;
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) continue;
        Vector2 c = rt->ScreenRect().center();
        PressAt(world, c.x, c.y);
        return true;
    }
    return false;
}

void PressAt(World& world, float x, float y) {
    // A finger of its own per press: a tap is a touch that begins and then lifts.
    static int finger = 100;
    ++finger;
    PointerPacer& pacer = world.services().Get<PressQueue>().pacer;
    pacer.Push({PointerEvent::Kind::Down, finger, {x, y}});
    pacer.Push({PointerEvent::Kind::Up, finger, {x, y}});
}

} // namespace ty
