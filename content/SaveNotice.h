// A small line on the start screen while progress is not being kept (another game saves to
// the same folder, the save file cannot be written): a game started from a desktop menu has
// no terminal to read the reason on.
//
//   BuildSaveNotice(w, tapToStart);   // nothing is built while saving works
#pragma once

#include "platform/GameObject.h"
#include "platform/World.h"

namespace ty {

void BuildSaveNotice(World& w, GameObject* startScreen);

} // namespace ty
