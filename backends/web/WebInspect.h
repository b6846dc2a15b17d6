// What a person sees of the UI, as JSON for the page's scripts and the browser tests:
//
//   InstallUiInspector(world, "#canvas");
//   window.tiltyard.ui()  ->  [{"name":"levelText","text":"Level 2","button":false,
//                               "x":12,"y":40,"w":120,"h":30}, ...]
//
// Every shown element with a label or a button, back to front; x, y, w, h in CSS pixels of
// the canvas, origin at its top left (what a tap at that point would hit).
#pragma once

#include <string>

namespace ty {

class World;

std::string UiJson(World& world, double cssPerPixel);
// Installs window.tiltyard.ui() for `world`, drawn on the canvas `canvas`.
void InstallUiInspector(World& world, const char* canvas);

} // namespace ty
