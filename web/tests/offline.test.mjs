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

// Resolves once a new build has installed and waits to take over. (waitForFunction would not
// do: it takes the promise an async check returns for a yes at once.)
function newBuildWaiting(page, timeout = 30000) {
  return page.evaluate((ms) => new Promise((resolve, reject) => {
    const end = Date.now() + ms;
    (function check() {
      navigator.serviceWorker.getRegistration().then((r) => {
        if (r && r.waiting) resolve();
        else if (Date.now() > end) reject(new Error("no new build is waiting"));
        else setTimeout(check, 100);
      }, reject);
    })();
  }), timeout);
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

test("a new build replaces every cached file together on the next launch", async () => {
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

  // The open app keeps the build it started with, whole, while the new one installs beside it,
  // and so does a second page launched while it is open.
  await page.reload();
  await waitFirstFrame(page);
  await newBuildWaiting(page);
  const second = await context.newPage();
  await second.goto(site.url);
  await waitFirstFrame(second);
  for (const open of [page, second]) {
    assert.equal(await open.evaluate(() => window.tiltyard.build), undefined);
    assert.deepEqual(await servedDigests(open, names), oldBuild.files);
  }
  await second.close();
  await page.close();

  // The next launch: the new build, every file of it, and the old cache gone.
  const launched = await context.newPage();
  await launched.goto(site.url);
  await waitFirstFrame(launched);
  assert.equal(await launched.evaluate(() => window.tiltyard.build), "new");
  assert.deepEqual(await servedDigests(launched, names), newBuild.files);
  assert.deepEqual(await launched.evaluate(() => caches.keys()), [`tiltyard-${newBuild.version}`]);
  await context.close();
  await site.stop();
});
