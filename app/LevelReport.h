// What the headless game tells a person after each level, one line each.
//
//   level 3: won, 14 coins, wheel x3, total 125
#pragma once

#include <string>

namespace ty {

class World;

struct LevelSnapshot {
    bool valid = false;
    int level = 0;
    double coins = 0;       // the player's pick-ups this level
    double total = 0;       // the wallet
    double totalAtWin = -1; // the wallet when the won panel appeared
    double stageMoney = 0;
    bool wonPanelSeen = false;
    bool lostPanelSeen = false;
};

// Reads the running scene; keeps what earlier frames of the same level saw.
void UpdateSnapshot(World& world, LevelSnapshot& s);
std::string FormatLevelLine(const LevelSnapshot& s);

} // namespace ty
