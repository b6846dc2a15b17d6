#include "app/UiTrace.h"

#include "platform/World.h"
#include "platform/ui/UISystem.h"

#include <nlohmann/json.hpp>

namespace ty {

bool UiTrace::Open(const std::string& path) {
    if (path.empty()) return true;
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void UiTrace::Attach(World& world) {
    if (!file_) return;
    world_ = &world;
    auto& ui = world.System<UISystem>();
    ui.onTextChanged = [this](const GameObject& g, const std::string& text) {
        Line(g.name, "\"text\":" + nlohmann::json(text).dump());
    };
    ui.onActiveChanged = [this](const GameObject& g, bool active) {
        Line(g.name, std::string("\"active\":") + (active ? "true" : "false"));
    };
}

UiTrace::~UiTrace() {
    if (file_) std::fclose(file_);
}

void UiTrace::Line(const std::string& object, const std::string& field) {
    // What a scene build sets up is the starting picture, not a change a player sees.
    if (!file_ || world_->building()) return;
    // Real time in a headless run is the simulated unscaled clock.
    char t[32];
    std::snprintf(t, sizeof t, "%.3f", world_->clock().unscaledTime);
    std::string ts = t;
    while (ts.size() > 1 && ts.back() == '0' && ts[ts.size() - 2] != '.')
        ts.pop_back();
    std::string line =
        "{\"t\":" + ts + ",\"object\":" + nlohmann::json(object).dump() + "," + field + "}\n";
    std::fputs(line.c_str(), file_);
}

} // namespace ty
