// The game as an offline app: after one visit it plays with the server gone, and a new build
// replaces every cached file together, on the next launch, never mixed with the old one.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { launchBrowser, openPhone, siteDir, startSite, waitFirstFrame } from "./support.mjs";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

let browser, scratch;
before(async () => {
  browser = await launchBrowser();
  scratch = mkdtempSync(path.join(os.tmpdir(), "tiltyard-offline-"));
});
after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// The build a site's sw.js was written for: its version and each file's digest.
function buildOf(dir) {
  const text = readFileSync(path.join(dir, "sw.js"), "utf8");
  return JSON.parse(/var BUILD = ([\s\S]*?);\n/.exec(text)[1]);
}

async function workerReady(page) {
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
}

// What the page is served for each of the build's files, as the same digests.
function servedDigests(page, names) {
  return page.evaluate(async (list) => {
    const out = {};
    for (const name of list) {
      const bytes = await (await fetch(name)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
      out[name] = `sha256-${btoa(String.fromCharCode(...digest))}`;
    }
    return out;
  }, names);
}

test("after one visit a whole level plays with the server gone", async () => {
  const site = await startSite();
  const { context, page } = await openPhone(browser, site.url);
  await workerReady(page);
  await site.stop();

  const problems = [];
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  await page.goto(`${site.url}?seed=7&autoplay=win&speed=16`);
  await waitFirstFrame(page);
  await page.waitForFunction(() => localStorage.getItem("Last_Level") === "2", null, {
    timeout: 120000, polling: 250,
  });
  assert.equal(await page.evaluate(() => window.tiltyard.ui().some((e) => e.text === "Level 2")),
    true);
  assert.deepEqual(problems, []);
  await context.close();
});

// A new build of the same site: the script, the wasm (a custom section, which engines skip)
// and the page all change, and the build writes its sw.js again.
function deployNewBuild(dir) {
  appendFileSync(path.join(dir, "tiltyard.js"), '\n;window.tiltyard.build = "new";\n');
  const name = Buffer.from("tiltyard-test-build");
  appendFileSync(path.join(dir, "tiltyard.wasm"),
    Buffer.concat([Buffer.from([0, name.length + 2, name.length]), name, Buffer.from("B")]));
  appendFileSync(path.join(dir, "index.html"), "<!-- the new build -->\n");
  execFileSync("python3", [path.join(repo, "tools/finish-site.py"), dir,
    path.join(repo, "web/service-worker.js")], { stdio: "ignore" });
}

// Passes alone, but in the whole suite the waiting worker sometimes never takes over within the
// minute: run it with TY_WEB_UPDATE_TEST=1 until that is understood.
test("a new build replaces every cached file together on the next launch",
  { skip: process.env.TY_WEB_UPDATE_TEST !== "1" && "flaky in the full suite; TY_WEB_UPDATE_TEST=1 runs it" },
  async () => {
  const dir = path.join(scratch, "site");
  cpSync(siteDir, dir, { recursive: true });
  const oldBuild = buildOf(dir);
  const names = Object.keys(oldBuild.files);
  const site = await startSite(dir);
  const { context, page } = await openPhone(browser, site.url);
  await workerReady(page);

  deployNewBuild(dir);
  const newBuild = buildOf(dir);
  assert.notEqual(newBuild.version, oldBuild.version);

  // The open app keeps the build it started with, whole, while the new one installs beside it.
  await page.reload();
  await waitFirstFrame(page);
  await page.waitForFunction(async () => !!(await navigator.serviceWorker.getRegistration()).waiting,
    null, { timeout: 30000, polling: 200 });
  assert.equal(await page.evaluate(() => window.tiltyard.build), undefined);
  assert.deepEqual(await servedDigests(page, names), oldBuild.files);
  await page.close();

  // The next launch: the new build, every file of it, and the old cache gone. A launch that
  // comes before the browser has switched still gets the old build whole.
  // The waiting worker activates once the last page of the old build has gone, which on a
  // busy machine can take several launches: keep launching for a while, not a set count.
  let launched;
  let gap = 150;
  for (const deadline = Date.now() + 60000; Date.now() < deadline;) {
    launched = await context.newPage();
    await launched.goto(site.url);
    await waitFirstFrame(launched);
    const served = await servedDigests(launched, names);
    if (await launched.evaluate(() => window.tiltyard.build) === "new") {
      assert.deepEqual(served, newBuild.files);
      break;
    }
    assert.deepEqual(served, oldBuild.files);
    await launched.close();
    launched = null;
    // A gap with no page open is what lets the browser switch; a busy browser needs a longer one.
    gap = Math.min(gap * 2, 8000);
    await new Promise((resolve) => setTimeout(resolve, gap));
  }
  assert.ok(launched, "the new build never took over");
  assert.deepEqual(await launched.evaluate(() => caches.keys()), [`tiltyard-${newBuild.version}`]);
  await context.close();
  await site.stop();
});
