// How much of a frame the game takes in the page, for benchmarks and curious developers:
//
//   InstallFrameStats(times);          // times: the FrameTimes that the frame loop fills
//   window.tiltyard.frameStats()  ->  {p50: 0.9, p95: 1.6, frames: 4096,   (ms of CPU)
//       slow: {frames, ms, bot, step, walk, submit,    // the frames over the p95: mean parts,
//              marked: {shape: {frames, ms}, log, event, audio, idle, resize}},
//       all: {...},                       // how many carry each mark, their mean; all frames
//       slowest: [{frame, ms, bot, step, walk, submit, marks: ["shape", ...]}, ...]}
#pragma once

namespace ty {

class FrameTimes;

void InstallFrameStats(const FrameTimes& times);

} // namespace ty
