// The numbers a designer tunes, in one place. Distances in metres along the road (+z).
#pragma once

#include "platform/Math.h"

namespace ty::tuning {

// Lanes: the player rides on the left, opponents on the right (respawns come in at 0.71).
inline constexpr float kPlayerLaneX = -0.71f;
inline constexpr float kOpponentLaneX = 0.71f;
inline constexpr float kRoadWidth = 3.6f;
inline constexpr float kRoadBlockLength = 35.0f;

// Riders.
inline constexpr float kPlayerSpeed = 100.0f; // 10 m/s
inline constexpr float kOpponentSpeed = 100.0f;
inline constexpr float kFinalOpponentSpeed = 100.0f;
inline constexpr int kCoinPool = 12;

// Course: the first obstacle stands this far ahead of the start line.
inline constexpr float kFirstObstacleZ = 40.0f;

// End wall, in its own space (its origin is the wall's base line at the end of the road).
inline constexpr float kEndWallGroundY = 1.55f; // the wall sits 1.55 below the road blocks
// The riders meet near -37; a winner rides on about 42 m before it stops, so the second
// joust's line lies beyond that, and the castle beyond where a second winner stops.
inline constexpr float kEndZ = -75.0f; // the joust starts here
inline constexpr float kFinishLineZ = -15.0f;
inline constexpr float kFinalOpponentZ = 0.0f;
inline constexpr float kSecondBattleZ = 20.0f;
inline constexpr float kSecondEnemyZ = 55.0f;
inline constexpr float kCutsceneZ = 15.0f; // in front of where a first-joust winner stops
inline constexpr float kWallZ = 105.0f;
inline constexpr float kEndRoadFrom = -200.0f;

// Luck wheel: the sweep spans the sectors 2, 3, 5, 3, 2 from -28 to +28 degrees.
inline constexpr float kWheelMin = -32.0f;
inline constexpr float kWheelMax = 32.0f;
inline constexpr float kWheelSpeed = 50.0f; // degrees per second

} // namespace ty::tuning
