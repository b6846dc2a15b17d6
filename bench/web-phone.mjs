// The browser build on a mid-range phone's budget, in the usual stand-in for one: Chromium
// with its CPU slowed 4x (DevTools protocol Emulation.setCPUThrottlingRate) and, for the
// start, a 1.6 Mbps link with 150 ms round trips (Network.emulateNetworkConditions).
//
//   node bench/web-phone.mjs      # after the web build; bench/web-size runs it
//
// Prints the frame's CPU time (p50/p95 of window.tiltyard.frameStats()) over a level played to
// its claimed reward by ?autoplay=win, where in the level its slowest frames fall and whether
// idle-time work (the sounds being made) came just before them, and the median first frame of
// three cold loads.
import { launchBrowser, phone, startSite } from "../web/tests/support.mjs";

const kCpuSlowdown = 4;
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
function slowFrames({ frames, idle }) {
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
  return { limit, fifths, slow, slowAfterIdle, afterIdle, n, longestIdle };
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
  // The reward claimed: the next level is saved.
  await page.waitForFunction(() => localStorage.getItem("Last_Level") === "2", null, {
    timeout: 900000, polling: 1000,
  });
  const stats = await page.evaluate(() => window.tiltyard.frameStats());
  stats.audio = await page.evaluate(() => window.tiltyard.audioState());
  stats.slow = slowFrames(await page.evaluate(() => window.__benchCallbacks));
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

const site = await startSite();
const browser = await launchBrowser();
try {
  const f = await levelFrames(browser, site.url);
  console.log(`frame CPU at ${kCpuSlowdown}x slowdown, a level with ?autoplay=win: ` +
    `p50 ${f.p50.toFixed(2)} ms, p95 ${f.p95.toFixed(2)} ms over the last ${f.frames} frames ` +
    `(sound ${f.audio})`);
  const s = f.slow;
  const pct = (a, b) => `${((100 * a) / Math.max(b, 1)).toFixed(1)}%`;
  console.log(`slowest 5% of ${s.n} frames (callbacks over ${s.limit.toFixed(1)} ms), by fifth of ` +
    `the level: ${s.fifths.join(" ")}; right after idle-time work: ${pct(s.slowAfterIdle, s.slow)} ` +
    `of them, ${pct(s.afterIdle, s.n)} of all frames; longest idle callback ` +
    `${s.longestIdle.toFixed(1)} ms`);
  const times = [];
  for (let i = 0; i < kColdLoads; ++i) times.push(await coldFirstFrame(browser, site.url));
  const median = [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  console.log(`first frame at ${kCpuSlowdown}x slowdown on 1.6 Mbps, cold: median ` +
    `${median.toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(" ")})`);
} finally {
  await browser.close();
  await site.stop();
}
