// The browser build on a mid-range phone's budget, in the usual stand-in for one: Chromium
// with its CPU slowed 4x (DevTools protocol Emulation.setCPUThrottlingRate) and, for the
// start, a 1.6 Mbps link with 150 ms round trips (Network.emulateNetworkConditions).
//
//   node bench/web-phone.mjs      # after the web build; bench/web-size runs it
//   TY_LEVEL_RUNS=5 node bench/web-phone.mjs
//
// Prints the frame's CPU time (p50/p95 of window.tiltyard.frameStats()) over a level played to
// its claimed reward by ?autoplay=win, three times in fresh contexts: each run, and the median
// with the spread, since one run's figure moves with the machine. For the median run: what
// its slowest 5% of frames were made of (the built-in player, the world's steps, the draw
// list's walk, the draw submission) and what happened in them, against all frames; its
// slowest frames; where in the level they fall and whether idle-time work came just before.
// Chromium's trace of each run gives the same callbacks' wall time and the page's thread's own
// CPU time in them (the callback is a little more than frameStats' window: Emscripten's loop
// asks for the next frame after it): on a shared machine the difference is the time other
// work held the thread off its core, which a phone's game would not see.
// Then the median first frame of three cold loads. The marks: shape (objects or components
// made or destroyed), log (a line of the game's log written), event (a publisher event),
// audio (the sound mixed just before the frame), idle (idle-time work just before), resize.
import { loadavg } from "node:os";
import { launchBrowser, phone, startSite } from "../web/tests/support.mjs";

const kCpuSlowdown = 4;
const kLevelRuns = Number(process.env.TY_LEVEL_RUNS || 3);
const kLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const kColdLoads = 3;

async function slowPhone(browser, { link = false } = {}) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: kCpuSlowdown });
  if (link) {
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", kLink);
  }
  return { context, page };
}

// Each animation frame's and idle callback's start and length, as the page's thread ran them.
function recordCallbacks() {
  const rec = (window.__benchCallbacks = { frames: [], idle: [] });
  const wrap = (real, list) => (cb, ...rest) => real((arg) => {
    const start = performance.now();
    cb(arg);
    list.push(start, performance.now() - start);
  }, ...rest);
  window.requestAnimationFrame = wrap(window.requestAnimationFrame.bind(window), rec.frames);
  if (window.requestIdleCallback)
    window.requestIdleCallback = wrap(window.requestIdleCallback.bind(window), rec.idle);
}

// The slowest 5% of frames: how many fall in each fifth of the level, and how many came right
// after an idle callback (against the share of all frames that did).
function slowFrames({ frames, idle }, lastN) {
  const n = frames.length / 2;
  const ms = Array.from({ length: n }, (_, i) => frames[2 * i + 1]);
  const limit = [...ms].sort((a, b) => a - b)[Math.floor(0.95 * n)];
  const fifths = [0, 0, 0, 0, 0];
  let slow = 0, slowAfterIdle = 0, afterIdle = 0, j = 0;
  for (let i = 1; i < n; ++i) {
    const prevEnd = frames[2 * (i - 1)] + frames[2 * i - 1];
    while (j < idle.length && idle[j] < prevEnd) j += 2;
    const followsIdle = j < idle.length && idle[j] < frames[2 * i];
    afterIdle += followsIdle;
    if (ms[i] <= limit) continue;
    ++slow;
    slowAfterIdle += followsIdle;
    ++fifths[Math.min(4, Math.floor((5 * i) / n))];
  }
  let longestIdle = 0;
  for (let k = 1; k < idle.length; k += 2) longestIdle = Math.max(longestIdle, idle[k]);
  const last = ms.slice(-lastN);
  const meanMs = last.reduce((a, b) => a + b, 0) / Math.max(last.length, 1);
  return { limit, fifths, slow, slowAfterIdle, afterIdle, n, longestIdle, meanMs };
}

// The last `n` animation frame callbacks in Chromium's trace: p50/p95 of their wall time and
// of the page's thread's own CPU time in them, which leaves out the time the machine's other
// work held the thread off its core (the 4x throttle's busy-waits are the thread's own).
function tracedCallbacks(buffer, n) {
  const fired = JSON.parse(buffer.toString()).traceEvents.filter(
    (e) => e.name === "FireAnimationFrame" && e.ph === "X" && e.tdur !== undefined);
  const last = fired.sort((a, b) => a.ts - b.ts).slice(-n);
  const rank = (xs, p) => [...xs].sort((a, b) => a - b)[Math.max(0, Math.ceil(p * xs.length) - 1)] / 1000;
  const wall = last.map((e) => e.dur), cpu = last.map((e) => e.tdur);
  return { n: last.length, wall50: rank(wall, 0.5), wall95: rank(wall, 0.95), cpu50: rank(cpu, 0.5),
    cpu95: rank(cpu, 0.95) };
}

async function levelFrames(browser, url) {
  const { context, page } = await slowPhone(browser);
  await page.addInitScript(recordCallbacks);
  await page.goto(`${url}?seed=7&autoplay=win`);
  // A player's first tap turns the sound on; a key press does it without touching the game.
  await page.waitForFunction(() => window.tiltyard && window.tiltyard.firstFrameMs > 0, null, {
    timeout: 120000,
  });
  await page.keyboard.press("Shift");
  await browser.startTracing(page, { categories: ["devtools.timeline"] });
  // The reward claimed: the next level is saved.
  await page.waitForFunction(() => localStorage.getItem("Last_Level") === "2", null, {
    timeout: 900000, polling: 1000,
  });
  const stats = await page.evaluate(() => window.tiltyard.frameStats());
  stats.traced = tracedCallbacks(await browser.stopTracing(), stats.frames);
  stats.audio = await page.evaluate(() => window.tiltyard.audioState());
  stats.callbacks = slowFrames(await page.evaluate(() => window.__benchCallbacks), stats.frames);
  await context.close();
  return stats;
}

async function coldFirstFrame(browser, url) {
  const { context, page } = await slowPhone(browser, { link: true });
  await page.goto(url, { timeout: 120000 });
  await page.waitForFunction(() => window.tiltyard && window.tiltyard.firstFrameMs > 0, null, {
    timeout: 120000,
  });
  const ms = await page.evaluate(() => window.tiltyard.firstFrameMs);
  await context.close();
  return ms;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (v) => v.toFixed(2);
const load = () => loadavg().map((v) => v.toFixed(1)).join(" ");

// What the slowest 5% of a run's frames were made of, against all of its frames.
function printSlowSplit(f) {
  const parts = (s) => {
    return `${ms(s.ms)} ms = player ${ms(s.bot)} + steps ${ms(s.step)} + walk ${ms(s.walk)} + ` +
      `submission ${ms(s.submit)}`;
  };
  console.log(`  slowest 5% (${f.slow.frames} frames over the p95), mean: ${parts(f.slow)}`);
  console.log(`  all ${f.all.frames} frames, mean:                 ${parts(f.all)}`);
  const marks = Object.keys(f.slow.marked).map((m) => {
    const all = f.all.marked[m];
    return `${m} ${f.slow.marked[m].frames}/${f.slow.frames} of the slow, ${all.frames}/${f.all.frames} ` +
      `of all${all.frames ? ` (mean ${ms(all.ms)} ms)` : ""}`;
  });
  console.log(`  frames marked: ${marks.join("; ")}`);
  console.log("  slowest frames: " + f.slowest.map((s) =>
    `#${s.frame} ${s.ms.toFixed(1)} ms (${[s.bot, s.step, s.walk, s.submit].map((v) => v.toFixed(1)).join("/")}` +
    `${s.marks.length ? " " + s.marks.join("+") : ""})`).join(", "));
}

const site = await startSite();
const browser = await launchBrowser();
try {
  console.log(`load average at the start: ${load()}`);
  const runs = [];
  for (let i = 0; i < kLevelRuns; ++i) {
    const f = await levelFrames(browser, site.url);
    runs.push(f);
    const t = f.traced;
    console.log(`level run ${i + 1}: p50 ${ms(f.p50)} ms, p95 ${ms(f.p95)} ms over the last ${f.frames} ` +
      `frames (sound ${f.audio}; load ${load()}); the same ${t.n} callbacks in Chromium's trace: ` +
      `wall p50 ${ms(t.wall50)} / p95 ${ms(t.wall95)} ms, the thread's CPU time p50 ${ms(t.cpu50)} / ` +
      `p95 ${ms(t.cpu95)} ms`);
  }
  const p50s = runs.map((f) => f.p50), p95s = runs.map((f) => f.p95);
  const spread = (xs) => `${ms(Math.min(...xs))}-${ms(Math.max(...xs))}`;
  console.log(`frame CPU at ${kCpuSlowdown}x slowdown, a level with ?autoplay=win, median of ` +
    `${runs.length} runs: p50 ${ms(median(p50s))} ms (${spread(p50s)}), p95 ${ms(median(p95s))} ms ` +
    `(${spread(p95s)})`);
  const cpu95s = runs.map((f) => f.traced.cpu95), wall95s = runs.map((f) => f.traced.wall95);
  console.log(`whole callbacks in the trace, median of ${runs.length} runs: p95 ${ms(median(wall95s))} ms ` +
    `(${spread(wall95s)}) wall, ${ms(median(cpu95s))} ms (${spread(cpu95s)}) of the thread's own CPU time`);
  const f = runs.find((r) => r.p95 === median(p95s));
  console.log(`the median run (p95 ${ms(f.p95)} ms), in parts (ms at ${kCpuSlowdown}x; player/steps/walk/submission):`);
  printSlowSplit(f);
  const s = f.callbacks;
  const pct = (a, b) => `${((100 * a) / Math.max(b, 1)).toFixed(1)}%`;
  console.log(`  slowest 5% of ${s.n} animation frame callbacks (over ${s.limit.toFixed(1)} ms), by fifth of ` +
    `the level: ${s.fifths.join(" ")}; right after idle-time work: ${pct(s.slowAfterIdle, s.slow)} ` +
    `of them, ${pct(s.afterIdle, s.n)} of all frames; longest idle callback ` +
    `${s.longestIdle.toFixed(1)} ms`);
  console.log(`  a callback takes ${ms(s.meanMs)} ms on average, the frame measured in it ` +
    `${ms(f.all.ms)} ms (both over the last ${f.all.frames} frames): the rest is the callback's ` +
    `own glue and what the page does after the draw submission`);
  const times = [];
  for (let i = 0; i < kColdLoads; ++i) times.push(await coldFirstFrame(browser, site.url));
  console.log(`first frame at ${kCpuSlowdown}x slowdown on 1.6 Mbps, cold: median ` +
    `${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(" ")})`);
  console.log(`load average at the end: ${load()}`);
} finally {
  await browser.close();
  await site.stop();
}
