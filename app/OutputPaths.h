// The files a run writes because a flag named them, and the one check they all go through
// before anything is written.
//
//   if (std::string e = CheckOutputPaths(options, dataDir); !e.empty()) { ... exit 2 ... }
//
// A new flag that writes a file adds one line to OutputPaths() and is checked with the rest:
// it may not be the save file, its -wal, -shm or -journal, or events.jsonl (writing there
// would destroy the player's progress), and its folder must exist and be writable.
#pragma once

#include "app/Options.h"

#include <string>
#include <vector>

namespace ty {

struct OutputPath {
    std::string flag; // "--log"
    std::string path;
};

// The data folder of this run: --data-dir, else the default one (not created here).
std::string RunDataFolder(const Options& options);
// Every output file the options ask for ("-" for standard output is left out).
std::vector<OutputPath> OutputPaths(const Options& options);
// The game's own files in `dataDir` that no output may name.
std::vector<std::string> ProtectedFiles(const std::string& dataDir);
// One line saying what is wrong with `out`; empty when it can be written safely.
std::string CheckOutputPath(const OutputPath& out, const std::string& dataDir);
// The first problem among OutputPaths(options); empty when none.
std::string CheckOutputPaths(const Options& options, const std::string& dataDir);

} // namespace ty
