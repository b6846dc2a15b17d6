// The browser build on a mid-range phone's budget, in the usual stand-in for one: Chromium
// with its CPU slowed 4x (DevTools protocol Emulation.setCPUThrottlingRate) and, for the
// start, a 1.6 Mbps link with 150 ms round trips (Network.emulateNetworkConditions).
//
//   node bench/web-phone.mjs      # after the web build; bench/web-size runs it
//
// Prints the frame's CPU time (p50/p95 of window.tiltyard.frameStats()) over a level played to
// its claimed reward by ?autoplay=win, and the median first frame of three cold loads.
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

async function levelFrames(browser, url) {
  const { context, page } = await slowPhone(browser);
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
  const times = [];
  for (let i = 0; i < kColdLoads; ++i) times.push(await coldFirstFrame(browser, site.url));
  const median = [...times].sort((a, b) => a - b)[Math.floor(times.length / 2)];
  console.log(`first frame at ${kCpuSlowdown}x slowdown on 1.6 Mbps, cold: median ` +
    `${median.toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(" ")})`);
} finally {
  await browser.close();
  await site.stop();
}
