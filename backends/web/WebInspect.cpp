#include "backends/web/WebInspect.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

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

} // namespace

std::string UiJson(World& world, double cssPerPixel) {
    auto* ui = world.FindSystem<UISystem>();
    nlohmann::json out = nlohmann::json::array();
    if (!ui) return out.dump();
    const double height = world.screen().height;
    ui->ForEachElement(world, [&](const UiElement& e) {
        // A label faded out (its colour or its group) is not shown, though it is active.
        const bool faded = e.text && e.text->color.a * CanvasGroup::AlphaOf(*e.object) <= 0.0f;
        if ((!e.text || faded) && !e.button) return;
        Rect r = e.ScreenRect();
        nlohmann::json item;
        item["name"] = e.object->name;
        if (e.text && !faded) item["text"] = e.text->text;
        item["button"] = e.button != nullptr;
        item["x"] = r.min.x * cssPerPixel;
        item["y"] = (height - r.max().y) * cssPerPixel;
        item["w"] = r.width() * cssPerPixel;
        item["h"] = r.height() * cssPerPixel;
        out.push_back(std::move(item));
    });
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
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
