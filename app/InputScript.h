// Scripted input for the headless game: "T press NAME" or "T tap X Y" per line.
//
//   InputScript s; std::string err;
//   if (!LoadInputScript(path, s, err)) { ... exit 2 ... }
//
// T is seconds of real time since launch; X, Y pixels of the 1080x1920 portrait screen with
// the origin at the top left; NAME a UI control pressed at its centre. `#` starts a comment.
#pragma once

#include <string>
#include <vector>

namespace ty {

struct ScriptedPress {
    double time = 0;
    enum class Kind { Control, Point } kind = Kind::Point;
    std::string control;
    float x = 0, y = 0; // top-left origin
};

struct InputScript {
    std::vector<ScriptedPress> presses; // sorted by time
};

// Larger input files are refused: a script this long is a mistake, not a game.
constexpr size_t kMaxInputBytes = 4u << 20;

// Parses text; on a bad line sets `error` to one line naming it and returns false.
bool ParseInputScript(const std::string& text, InputScript& out, std::string& error);
bool LoadInputScript(const std::string& path, InputScript& out, std::string& error);

} // namespace ty
