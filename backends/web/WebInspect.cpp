#include "backends/web/WebInspect.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace ty {
namespace {

World* inspected = nullptr;
const char* inspectedCanvas = "#canvas";

// EM_JS bodies are JavaScript, which clang-format would mangle (`!==` into `!= =`).
// clang-format off
EM_JS(void, ty_inspect_install, (), {
    var status = window.tiltyard || (window.tiltyard = {});
    status.ui = function () { return JSON.parse(UTF8ToString(_ty_web_ui())); };
});
// clang-format on

// A JSON string; the page decodes the bytes as UTF-8, replacing what is not.
void Quoted(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Enough digits to read back as the same double; null where JSON has no number.
void Number(std::string& out, const char* key, double value) {
    char buf[40];
    out += key;
    if (std::isfinite(value)) {
        const int n = std::snprintf(buf, sizeof buf, "%.17g", value);
        out.append(buf, static_cast<size_t>(n));
    } else {
        out += "null";
    }
}

} // namespace

// Written by hand: a JSON library here costs the download about 4 KB for one array.
std::string UiJson(World& world, double cssPerPixel) {
    auto* ui = world.FindSystem<UISystem>();
    std::string out = "[";
    if (!ui) return out + ']';
    const double height = world.screen().height;
    ui->ForEachElement(world, [&](const UiElement& e) {
        // A label faded out (its colour or its group) is not shown, though it is active.
        const bool faded = e.text && e.text->color.a * CanvasGroup::AlphaOf(*e.object) <= 0.0f;
        if ((!e.text || faded) && !e.button) return;
        Rect r = e.ScreenRect();
        if (out.size() > 1) out += ',';
        out += "{\"name\":";
        Quoted(out, e.object->name);
        if (e.text && !faded) {
            out += ",\"text\":";
            Quoted(out, e.text->text);
        }
        out += e.button ? ",\"button\":true" : ",\"button\":false";
        Number(out, ",\"x\":", r.min.x * cssPerPixel);
        Number(out, ",\"y\":", (height - r.max().y) * cssPerPixel);
        Number(out, ",\"w\":", r.width() * cssPerPixel);
        Number(out, ",\"h\":", r.height() * cssPerPixel);
        out += '}';
    });
    return out + ']';
}

void InstallUiInspector(World& world, const char* canvas) {
    inspected = &world;
    inspectedCanvas = canvas;
    ty_inspect_install();
}

} // namespace ty

extern "C" EMSCRIPTEN_KEEPALIVE const char* ty_web_ui() {
    static std::string json;
    if (!ty::inspected) return "[]";
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(ty::inspectedCanvas, &cssW, &cssH);
    int w = ty::inspected->screen().width;
    ty::inspected->MakeCurrent();
    json = ty::UiJson(*ty::inspected, w > 0 ? cssW / w : 1);
    return json.c_str();
}
