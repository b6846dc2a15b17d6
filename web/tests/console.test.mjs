// The console stays quiet: the game's log goes to window.tiltyard.log() and its publisher
// events to the tiltyard:event DOM event; ?log=1 prints both; problems always show.
import assert from "node:assert/strict";
import { test } from "node:test";
import { frames, useSiteAndBrowser } from "./support.mjs";

const env = useSiteAndBrowser();

// A level played to its end by the built-in player; the console's lines, the kept log, events.
async function playLevel(query) {
  const { context, page, problems, console: lines } =
    await env.open(`?seed=7&autoplay=win&speed=16${query}`);
  await page.evaluate(() => {
    window.__events = [];
    document.addEventListener("tiltyard:event", (e) => window.__events.push(e.detail));
  });
  await page.waitForFunction(() => window.__events.some((e) => e.event === "level_finished"),
    null, { timeout: 120000, polling: 250 });
  const log = await page.evaluate(() => window.tiltyard.log());
  const events = await page.evaluate(() => window.__events);
  await context.close();
  return { problems, lines, log, events };
}

const printed = (lines) => new Set(lines.map((l) => l.replace(/^\w+: /, "")));

test("a normal session prints none of the game's log or events", async () => {
  const { problems, lines, log, events } = await playLevel("");
  assert.ok(log.length > 100, `only ${log.length} lines kept`);
  assert.ok(events.length >= 1);
  const seen = printed(lines);
  assert.deepEqual(log.filter((l) => seen.has(l)), []);
  assert.deepEqual(lines.filter((l) => l.includes('{"event":')), []);
  assert.deepEqual(problems, []);
});

test("?log=1 prints the log and every event as before", async () => {
  const { lines, log, events } = await playLevel("&log=1");
  const seen = printed(lines);
  assert.deepEqual(log.filter((l) => !seen.has(l)), []);
  for (const e of events) assert.ok(seen.has(JSON.stringify(e)), JSON.stringify(e));
});

test("a problem still reaches the console, and the log keeps it too", async () => {
  const { context, page, console: lines } = await env.open("?seed=seven");
  const line = "Ignoring ?seed=seven: not a whole number";
  assert.ok(lines.includes(`warning: ${line}`), lines.join("\n"));
  assert.ok((await page.evaluate(() => window.tiltyard.log())).includes(line));
  await context.close();
});

test("the page's lines and the game's read back in the order they came, the last 2,000", async () => {
  const { context, page } = await env.open("?seed=7&autoplay=win&speed=16");
  await frames(page, 5);
  await page.evaluate(() => window.tiltyard.logLine("page line"));
  const seen = await page.evaluate(() => window.tiltyard.gameLog.count());
  await page.waitForFunction((n) => window.tiltyard.gameLog.count() > n + 2100, seen,
    { timeout: 60000, polling: 250 });
  // In one go, so no frame logs in between.
  const { log, before } = await page.evaluate(() => {
    const t = window.tiltyard;
    const last = t.gameLog.line(t.gameLog.count() - 1);
    t.logLine("last line");
    return { log: t.log(), before: last };
  });
  assert.equal(log.length, 2000);
  assert.deepEqual(log.slice(-2), [before, "last line"]);
  assert.ok(!log.includes("page line"), "a line older than the last 2,000 is gone");
  await context.close();
});
