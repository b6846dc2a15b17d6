/*
 * Turns the page's touch and mouse callbacks into pointer events. The browser calls the static
 * handlers between frames with the WebInput as user data; they convert the position with ToScreen
 * and queue the event through Push. Nothing reaches the world until Feed releases events from the
 * pacer into its input.
 */
#include "backends/web/WebInput.h"

#include "platform/World.h"

#include <emscripten/html5.h>

namespace ty {
namespace {

PointerEvent::Kind TouchKind(int eventType) {
    switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        return PointerEvent::Kind::Down;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        return PointerEvent::Kind::Move;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        return PointerEvent::Kind::Up;
    // Touchcancel lands here, the one other type registered with OnTouch.
    default:
        return PointerEvent::Kind::Cancel;
    }
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebInput*>(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are down but did not cause this event; without the
        // skip, a second finger's touchstart would press the first one again.
        if (!t.isChanged) continue;
        // Browsers reuse small identifiers; keep them non-negative (the mouse is -1).
        int id = t.identifier < 0 ? -t.identifier : t.identifier;
        self->Push({TouchKind(eventType), id, self->ToScreen(t.targetX, t.targetY)});
    }
    return EM_TRUE; // preventDefault: no scroll, zoom, selection or emulated mouse events
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* e, void* user) {
    // Other buttons keep the browser's default action.
    if (e->button != 0) return EM_FALSE;
    auto* self = static_cast<WebInput*>(user);
    auto kind =
        eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
    // The lift is heard on the window, so a drag that leaves the canvas still ends; canvasX/Y
    // are relative to the canvas in both cases.
    self->Push({kind, -1, self->ToScreen(e->canvasX, e->canvasY)});
    return EM_TRUE;
}

} // namespace

// The callbacks keep `this`, so the object must stay at its address until the destructor runs.
WebInput::WebInput(std::string target) : target_(std::move(target)) {
    const char* t = target_.c_str();
    emscripten_set_touchstart_callback(t, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(t, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(t, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(t, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(t, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnMouse);
}

WebInput::~WebInput() {
    const char* t = target_.c_str();
    // A null callback unregisters the handler, so no later event reaches a destroyed object.
    emscripten_set_touchstart_callback(t, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(t, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(t, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(t, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(t, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
}

Vector2 WebInput::ToScreen(double cssX, double cssY) const {
    double cssW = 1, cssH = 1;
    int w = 1, h = 1;
    emscripten_get_element_css_size(target_.c_str(), &cssW, &cssH);
    emscripten_get_canvas_element_size(target_.c_str(), &w, &h);
    // For a 1600x1200 backing store shown at 800x600, both scales are 2 and CSS (100, 50) becomes
    // (200, 1100). A canvas without a laid-out size uses scale 1 instead of dividing by zero.
    double sx = cssW > 0 ? w / cssW : 1, sy = cssH > 0 ? h / cssH : 1;
    return {static_cast<float>(cssX * sx), static_cast<float>(h - cssY * sy)};
}

void WebInput::Feed(World& world) { pacer_.Release(world.input()); }

} // namespace ty
