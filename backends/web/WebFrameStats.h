// How much of a frame the game takes in the page, for benchmarks and curious developers:
//
//   InstallFrameStats(times);          // times: the FrameTimes that the frame loop fills
//   window.tiltyard.frameStats()  ->  {p50: 0.9, p95: 1.6, frames: 4096}   (ms of CPU)
#pragma once

namespace ty {

class FrameTimes;

void InstallFrameStats(const FrameTimes& times);

} // namespace ty
