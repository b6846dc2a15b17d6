// The game itself in a phone's browser: start, pause, saves across a reload, and a scripted
// win through the headless game's built-in player (?seed=N&autoplay=win).
import assert from "node:assert/strict";
import { test } from "node:test";
import { frames, status, useSiteAndBrowser } from "./support.mjs";

const env = useSiteAndBrowser();
let hasGame; // asked once, by the first test

async function buildHasGame() {
  if (hasGame === undefined) {
    const { context, page } = await env.open();
    hasGame = (await status(page)).game;
    await context.close();
  }
  return hasGame;
}

function gameTest(name, fn) {
  test(name, async (t) => {
    if (!(await buildHasGame())) return t.skip("this build has no game scene");
    await fn(t);
  });
}

const ui = (page) => page.evaluate(() => window.tiltyard.ui());
const shown = async (page, text) => (await ui(page)).some((e) => e.text === text);

async function tapElement(page, text) {
  const items = await ui(page);
  const item = items.find((e) => e.text === text);
  assert.ok(item, `"${text}" is not shown: ${items.map((e) => e.text).filter(Boolean).join(", ")}`);
  const box = await page.locator("#canvas").boundingBox();
  await page.touchscreen.tap(box.x + item.x + item.w / 2, box.y + item.y + item.h / 2);
}

gameTest("the title shows level 1, and a tap on tap to start starts the run", async () => {
  const { context, page, problems } = await env.open();
  await frames(page, 5);
  assert.ok(await shown(page, "Level 1"));
  await tapElement(page, "TAP TO START");
  await page.waitForFunction(
    () => !window.tiltyard.ui().some((e) => e.text === "TAP TO START"), null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => window.tiltyard.audioState()), "running");
  assert.deepEqual(problems, []);
  await context.close();
});

gameTest("a hidden page opens the settings and holds time", async () => {
  const { context, page } = await env.open();
  await tapElement(page, "TAP TO START");
  await frames(page, 10);
  assert.equal((await status(page)).timeScale, 1);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await frames(page, 3);
  const s = await status(page);
  assert.equal(s.timeScale, 0);
  assert.equal(s.paused, true);
  assert.equal(await page.evaluate(() => window.tiltyard.audioState()), "suspended");
  await context.close();
});

gameTest("a phone turned to landscape opens the settings, and back in portrait they stay", async () => {
  const { context, page, problems } = await env.open();
  await tapElement(page, "TAP TO START");
  await frames(page, 10);
  assert.equal(await shown(page, "SETTINGS"), false);
  await page.setViewportSize({ width: 844, height: 390 });
  await frames(page, 3);
  assert.equal(await shown(page, "SETTINGS"), true);
  assert.equal((await status(page)).timeScale, 0);
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 5);
  assert.equal(await shown(page, "SETTINGS"), true, "the player closes the panel, not a turn");
  assert.equal((await status(page)).timeScale, 0);
  await tapElement(page, "CLOSE");
  await frames(page, 3);
  assert.equal(await shown(page, "SETTINGS"), false);
  assert.equal((await status(page)).timeScale, 1);
  assert.deepEqual(problems, []);
  await context.close();
});

gameTest("a browser that refuses storage plays on and says so once", async () => {
  const refuse = () => {
    const insecure = {
      configurable: true,
      get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
    };
    Object.defineProperty(window, "localStorage", insecure);
    Object.defineProperty(Navigator.prototype, "serviceWorker", insecure); // no offline copy
  };
  const { context, page, problems, console: lines } = await env.open("", {
    init: refuse,
  });
  assert.ok(await shown(page, "Level 1"));
  await tapElement(page, "TAP TO START");
  await page.waitForFunction(
    () => !window.tiltyard.ui().some((e) => e.text === "TAP TO START"), null, { timeout: 5000 });
  assert.deepEqual(problems, []);
  assert.equal(lines.filter((l) => l.includes("refuses storage")).length, 1, lines.join("\n"));
  assert.ok((await page.evaluate(() => window.tiltyard.log())).includes(
    "offline copy off: SecurityError"));
  await context.close();
});

gameTest("a level won and claimed saves level 2, and a reload shows it", async () => {
  const { context, page, problems } = await env.open("?seed=7&autoplay=win&speed=16");
  await page.evaluate(() => {
    window.__events = [];
    document.addEventListener("tiltyard:event", (e) => window.__events.push(e.detail));
  });
  await page.waitForFunction(() => localStorage.getItem("Last_Level") === "2", null, {
    timeout: 120000, polling: 250,
  });
  const events = await page.evaluate(() => window.__events);
  assert.ok(events.some((e) => e.event === "level_started" && e.level === 2), JSON.stringify(events));
  assert.ok(events.some((e) => e.event === "level_finished" && e.levelComplete === true));

  // frameStats splits frames into their parts and says what happened in them.
  const stats = await page.evaluate(() => window.tiltyard.frameStats());
  assert.ok(stats.p50 > 0 && stats.p50 <= stats.p95, JSON.stringify(stats));
  for (const m of ["shape", "log", "event"])
    assert.ok(stats.all.marked[m].frames > 0, `no frame marked ${m}`);
  assert.ok(stats.slow.frames > 0 && stats.slow.frames <= 0.05 * stats.frames + 1);
  assert.ok(stats.slow.ms > stats.p95 && stats.all.ms < stats.slow.ms);
  assert.equal(stats.slowest.length, 8);
  stats.slowest.forEach((f, i) => {
    assert.ok(f.frame >= 1 && (i === 0 || f.ms <= stats.slowest[i - 1].ms), JSON.stringify(f));
    assert.ok(Math.abs(f.bot + f.step + f.walk + f.submit - f.ms) < 0.01, JSON.stringify(f));
  });
  await page.goto(env.site.url);
  await frames(page, 5);
  assert.ok(await shown(page, "Level 2"), JSON.stringify(await ui(page)));
  assert.deepEqual(problems, []);
  await context.close();
});
