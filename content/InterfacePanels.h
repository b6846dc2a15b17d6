// The canvas's panels: the lost panel, the won panel with the luck wheel and its claims,
// and the settings panel with its switches, links and promotional video. Internal to the
// interface builder (Interface.cpp), which wires the manager's other elements.
#pragma once

#include "game/ui/UIManager.h"
#include "platform/World.h"

#include <functional>

namespace ty::content {

// Wraps a manager operation as a control's click action (nothing once the manager is gone).
using ManagerCall = std::function<std::function<void()>(void (UIManager::*)())>;

void BuildLostPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call);
void BuildWonPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call);
void BuildSettingsPanel(World& w, GameObject* canvas, UIManager& m, const ManagerCall& call);

} // namespace ty::content
