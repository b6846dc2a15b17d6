// Where the game keeps its files (save store, publisher events) on a desktop machine.
//
//   std::string dir = DataFolder();   // "$XDG_DATA_HOME/tiltyard" or "~/.local/share/tiltyard"
//   auto store = OpenSaveStore(dir);
#pragma once

#include <string>

namespace ty {

// Where the data folder is, without touching the disk; empty when there is no home.
std::string DataFolderPath();
// The data folder, created if missing. Empty when there is no home to put it in; a folder
// that cannot be created is still returned, so the caller reports the failure where it
// tries to write.
std::string DataFolder();

} // namespace ty
