// Command-line options of the tiltyard binary.
//
//   ParseResult r = ParseOptions(argc, argv);
//   if (!r.error.empty()) { fputs(r.error.c_str(), stderr); return 2; }
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ty {

enum class Autoplay { None, Win, Lose, Random };

struct Screenshot {
    std::string path;
    double at = 0; // seconds of real time
};

struct Options {
    bool headless = false;
    std::optional<unsigned long long> seed;
    std::string dataDir; // empty: the default data folder
    Autoplay autoplay = Autoplay::None;
    std::string inputFile;
    int levels = 1;
    double seconds = 600;
    bool generateRoad = false;
    std::string logFile; // "-" for standard output; empty: no log
    std::string uiTraceFile;
    std::string audioOutFile;     // headless: the mixer's output over the run, as a WAV
    std::string framingTraceFile; // headless only
    std::vector<Screenshot> screenshots;
    bool help = false;
};

struct ParseResult {
    Options options;
    std::string error; // one line naming the bad flag; empty when fine
};

ParseResult ParseOptions(int argc, const char* const* argv);
const char* UsageText();
// `text` fit for a message line: bytes outside printable ASCII as \xNN.
std::string Printable(const std::string& text);

} // namespace ty
