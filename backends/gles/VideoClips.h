// The promotional clips: short procedural animations drawn in a video player's rect, since
// the game ships no video files. Each clip name picks its own colours and rhythm.
//
//   AppendVideoFrame("promo_joust", player->time, origin, axisX, axisY, frame.ui);
#pragma once

#include "backends/gles/DrawList.h"

#include <string_view>
#include <vector>

namespace ty::gles {

void AppendVideoFrame(std::string_view clip, double time, Vector2 origin, Vector2 axisX,
                      Vector2 axisY, std::vector<UiItem>& out);

} // namespace ty::gles
