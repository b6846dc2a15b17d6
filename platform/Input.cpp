/*
 * Turns the pointer events queued since the last frame into the state the game reads during this
 * one. Sample first ages the touches left from the previous frame, then replays the queue in
 * arrival order, and derives the held flag last from what remains. The query functions only read
 * the current world's result, so their answers stay the same between two samples.
 */
#include "platform/Input.h"

#include "platform/World.h"

#include <algorithm>

namespace ty {

void InputState::Sample() {
    // Touches that ended last frame are gone; the rest become stationary.
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [](const Touch& t) {
                                     return t.phase == TouchPhase::Ended ||
                                            t.phase == TouchPhase::Canceled;
                                 }),
                  touches.end());
    for (Touch& t : touches)
        t.phase = TouchPhase::Stationary;
    pointerDown = pointerUp = false;

    for (const PointerEvent& e : queued) {
        pointerPosition = e.position;
        if (e.id < 0) { // mouse
            if (e.kind == PointerEvent::Kind::Down) {
                // Only a press from the released state counts, and the second operand keeps one
                // found earlier in this queue. Down then Up in a single frame leaves pointerDown
                // and pointerUp true and mouseHeld false, so a quick click is still seen.
                pointerDown = !mouseHeld || pointerDown;
                mouseHeld = true;
            } else if (e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel) {
                pointerUp = mouseHeld || pointerUp;
                mouseHeld = false;
            }
            continue;
        }
        // Looked up afresh for each event, because adding a touch can move the vector's elements.
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        switch (e.kind) {
        case PointerEvent::Kind::Down:
            // A finger lifted and put down again before this sample starts a new touch
            // (else the game would see it as ended while a press began).
            if (it == touches.end())
                touches.push_back({e.id, e.position, TouchPhase::Began});
            else
                *it = {e.id, e.position, TouchPhase::Began};
            pointerDown = true;
            break;
        case PointerEvent::Kind::Move:
            if (it != touches.end()) {
                it->position = e.position;
                // Began outranks Moved: a finger that lands and slides within one frame reports
                // Began, at its latest position.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            }
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (it != touches.end()) {
                it->position = e.position;
                it->phase =
                    e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            }
            pointerUp = true;
            break;
        }
    }
    queued.clear();
    // Touches that ended in this sample are still listed, so they are skipped by phase. With two
    // fingers down and one lifted, pointerUp and pointerHeld are both true.
    pointerHeld = mouseHeld || std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
                      return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
                  });
}

namespace {
const InputState& State() { return World::Current().input(); }
} // namespace

bool Input::GetPointerDown() { return State().pointerDown; }
bool Input::GetPointer() { return State().pointerHeld; }
bool Input::GetPointerUp() { return State().pointerUp; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && State().pointerDown; }
bool Input::GetMouseButton(int button) { return button == 0 && State().pointerHeld; }
Vector2 Input::pointerPosition() { return State().pointerPosition; }
Vector2 Input::mousePosition() { return State().pointerPosition; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = State().touches;
    // An index out of range yields a default Touch, whose phase is Began, so check touchCount()
    // first.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

int Screen::width() { return World::Current().screen().width; }
int Screen::height() { return World::Current().screen().height; }

} // namespace ty
