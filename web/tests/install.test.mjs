// The page as a phone app: Chromium finds nothing in the way of installing it, and the screen
// is kept awake while a level is played, and let go on a pause and on a result panel.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { chromium } from "playwright-core";
import { browserOptions, frames, phone, useSiteAndBrowser, waitFirstFrame } from "./support.mjs";

const env = useSiteAndBrowser();

test("Chromium reports no installability errors", async () => {
  // A profile on disk: Chromium never offers to install from an incognito one.
  const profile = mkdtempSync(path.join(os.tmpdir(), "tiltyard-install-"));
  const context = await chromium.launchPersistentContext(profile, { ...browserOptions, ...phone });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(env.site.url);
    await waitFirstFrame(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    const maskable = manifest.icons.find((i) => i.purpose === "maskable");
    assert.ok(maskable, "no maskable icon");
    const size = await page.evaluate(async (src) => {
      const img = new Image();
      img.src = src;
      await img.decode();
      return `${img.naturalWidth}x${img.naturalHeight}`;
    }, maskable.src);
    assert.equal(size, maskable.sizes);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

const wakeLock = (page) => page.evaluate(() => window.tiltyard.wakeLock());
const screenState = () => ({ wakeLock: window.tiltyard.wakeLock(), playing: window.tiltyard.playing });

// A hidden page pauses into the settings; the screen is let go once the game has seen it.
async function pause(page) {
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await frames(page, 3);
  return page.evaluate(screenState);
}

// The state when the game first stops play on its own: the duel lost, the lost panel coming
// (the built-in player retries soon after, so it is read in that frame's event).
async function lostLevel(page) {
  await page.evaluate(() => {
    document.addEventListener("tiltyard:play", (e) => {
      const s = window.tiltyard;
      if (!e.detail && !window.__atEnd) window.__atEnd = { wakeLock: s.wakeLock(), playing: s.playing };
    });
  });
  await page.waitForFunction(() => window.__atEnd, null, { timeout: 120000, polling: 100 });
  return page.evaluate(() => window.__atEnd);
}

const letGo = [
  { name: "a pause (the page hidden opens the settings)", query: "autoplay=win", end: pause },
  { name: "a lost level", query: "autoplay=lose&speed=16", end: lostLevel },
];

for (const c of letGo) {
  test(`the screen is kept awake in play and let go on ${c.name}`, async () => {
    const { context, page, problems } = await env.open(`?seed=3&${c.query}`);
    assert.equal(await wakeLock(page), "released"); // the title is not play
    await page.waitForFunction(() => window.tiltyard.wakeLock() === "held", null, {
      timeout: 30000, polling: 100,
    });
    assert.equal(await page.evaluate(() => window.tiltyard.playing), true);
    assert.deepEqual(await c.end(page), { wakeLock: "released", playing: false });
    assert.deepEqual(problems, []);
    await context.close();
  });
}
