// Pointer and touch input, sampled once per frame from events a backend queues.
//
//   if (Input::GetPointerDown()) Throw(Input::pointerPosition());
//
// Screen coordinates are pixels with the origin at the bottom left (y up), as the
// cameras' screen-to-ray conversions expect. Backends convert their own coordinates.
#pragma once

#include "platform/Math.h"

#include <vector>

namespace ty {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel } kind = Kind::Down;
    int id = 0; // finger id; the mouse is -1
    Vector2 position{0.0f};
};

// What the game reads this frame; rebuilt by World::Step from the queued events.
struct InputState {
    std::vector<PointerEvent> queued; // filled by backends between frames
    std::vector<Touch> touches;
    bool pointerDown = false; // a press began this frame (however many)
    bool pointerHeld = false;
    bool pointerUp = false;
    Vector2 pointerPosition{0.0f};
    bool mouseHeld = false;

    void Push(PointerEvent e) { queued.push_back(e); }
    void Sample();
};

struct ScreenSize {
    int width = 1080;
    int height = 1920;
};

namespace Input {
bool GetPointerDown(); // left mouse button or a touch began this frame
bool GetPointer();     // held
bool GetPointerUp();
bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
Vector2 pointerPosition();
Vector2 mousePosition();
int touchCount();
Touch GetTouch(int index);
} // namespace Input

namespace Screen {
int width();
int height();
} // namespace Screen

} // namespace ty
