// The page in a phone-sized touch browser: it loads clean, draws sharp, and keeps taps.
import assert from "node:assert/strict";
import { test } from "node:test";
import { canvasColours, canvasPoint, frames, status, useSiteAndBrowser } from "./support.mjs";

const env = useSiteAndBrowser();

test("a phone loads the page with no console error and no policy violation", async () => {
  const { context, page, problems } = await env.open();
  await frames(page, 10);
  const csp = await page.evaluate(() => window.__cspViolations);
  assert.deepEqual(problems, []);
  assert.deepEqual(csp, []);
  assert.equal(await page.locator("#loading").getAttribute("class"), "done");
  assert.equal(await page.locator("#loading").getAttribute("aria-valuenow"), "100");
  await context.close();
});

test("the manifest asks for a portrait full screen and its icons are there", async () => {
  const { context, page } = await env.open();
  const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  assert.ok(manifest.name);
  const sizes = await page.evaluate(async (icons) => Promise.all(icons.map(async (icon) => {
    const img = new Image();
    img.src = icon.src;
    await img.decode();
    return `${img.naturalWidth}x${img.naturalHeight}`;
  })), manifest.icons);
  assert.deepEqual(sizes, manifest.icons.map((i) => i.sizes));
  assert.deepEqual(sizes, ["192x192", "512x512", "512x512"]); // the last one maskable
  await context.close();
});

test("the canvas is sharp and shows more than one colour", async () => {
  const { context, page } = await env.open();
  await frames(page, 5);
  const size = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio };
  });
  assert.equal(size.dpr, 3);
  assert.equal(size.w, Math.round(size.cssW * 2)); // ratio capped at 2
  assert.equal(size.h, Math.round(size.cssH * 2));
  assert.ok((await canvasColours(page)) > 1, "the canvas is one flat colour");
  await context.close();
});

test("the backing store follows a rotation, and landscape asks for portrait", async () => {
  const { context, page } = await env.open();
  assert.equal(await page.locator("#rotate").isVisible(), false);
  await page.setViewportSize({ width: 844, height: 390 });
  await frames(page, 3);
  assert.equal(await page.locator("#rotate").isVisible(), true);
  await page.setViewportSize({ width: 390, height: 844 });
  await frames(page, 3);
  const s = await page.evaluate(() => [document.getElementById("canvas").width, innerWidth]);
  assert.equal(s[0], s[1] * 2);
  assert.equal(await page.locator("#rotate").isVisible(), false);
  await context.close();
});

// As DevTools' device toolbar switches phones: a new size and ratio at once. (A ratio that
// changes alone, a window moved to another screen, comes as a media query's change, which the
// DevTools protocol's emulation does not send.)
test("the backing store follows a new screen's size and pixel ratio", async () => {
  const { context, page } = await env.open();
  const cdp = await context.newCDPSession(page);
  for (const [width, height, ratio] of [[360, 800, 1], [412, 915, 1.5], [390, 844, 3]]) {
    await cdp.send("Emulation.setDeviceMetricsOverride", {
      width, height, deviceScaleFactor: ratio, mobile: true,
    });
    await frames(page, 3);
    const c = await page.evaluate(() => {
      const canvas = document.getElementById("canvas");
      const r = canvas.getBoundingClientRect();
      return [canvas.width, canvas.height, r.width, r.height, devicePixelRatio];
    });
    const kept = Math.min(ratio, 2); // capped at 2
    assert.deepEqual(c, [Math.round(c[2] * kept), Math.round(c[3] * kept), c[2], c[3], ratio],
      `${width}x${height} at ${ratio}`);
  }
  await context.close();
});

test("fast taps each count as a press, with no zoom or scroll", async () => {
  const { context, page, problems } = await env.open();
  await frames(page, 2);
  const before = (await status(page)).presses;
  const p = await canvasPoint(page, 0.5, 0.8);
  const taps = 12;
  await Promise.all(Array.from({ length: taps }, () => page.touchscreen.tap(p.x, p.y)));
  await frames(page, taps + 5);
  const after = await status(page);
  assert.equal(after.presses - before, taps);
  const view = await page.evaluate(() => ({
    scale: visualViewport.scale, x: scrollX, y: scrollY, selection: String(getSelection()),
  }));
  assert.deepEqual(view, { scale: 1, x: 0, y: 0, selection: "" });
  assert.deepEqual(problems, []);
  await context.close();
});

test("a hidden page pauses", async () => {
  const { context, page } = await env.open();
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await frames(page, 2);
  assert.equal((await status(page)).paused, true);
  await context.close();
});

test("sound waits for the first tap, then runs and is heard", async () => {
  const { context, page, problems } = await env.open();
  await frames(page, 3);
  // Nothing of Web Audio is made before the first tap.
  assert.equal(await page.evaluate(() => window.tiltyard.audioState()), "none");
  const p = await canvasPoint(page, 0.5, 0.8);
  await page.touchscreen.tap(p.x, p.y);
  await page.waitForFunction(() => window.tiltyard.audioState() === "running", null, {
    timeout: 5000,
  });
  // The title's music, listened to beside the speaker.
  await page.waitForFunction(() => Module.tyAudio.node, null, { timeout: 5000 });
  await page.evaluate(() => {
    const { context: c, node } = Module.tyAudio;
    const ear = (window.__ear = c.createAnalyser());
    ear.fftSize = 2048;
    node.connect(ear);
  });
  const peak = await page.waitForFunction(() => {
    const samples = new Float32Array(window.__ear.fftSize);
    window.__ear.getFloatTimeDomainData(samples);
    const peak = samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0);
    return peak > 0.01 && peak;
  }, null, { timeout: 15000, polling: 100 });
  assert.ok((await peak.jsonValue()) <= 1, "the limiter keeps the output within full scale");
  assert.deepEqual(problems, []);
  await context.close();
});

test("taps that land between two frames are each seen", async () => {
  const { context, page } = await env.open();
  await frames(page, 2);
  const before = (await status(page)).presses;
  const taps = 8;
  // All in one task, so no frame runs in between.
  await page.evaluate((n) => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    for (let i = 0; i < n; ++i) {
      const touch = new Touch({
        identifier: i, target: canvas, clientX: r.left + 20 + i * 30, clientY: r.top + r.height * 0.7,
      });
      for (const type of ["touchstart", "touchend"]) {
        const active = type === "touchstart" ? [touch] : [];
        canvas.dispatchEvent(new TouchEvent(type, {
          touches: active, targetTouches: active, changedTouches: [touch],
          bubbles: true, cancelable: true,
        }));
      }
    }
  }, taps);
  await frames(page, 2 * taps + 4);
  assert.equal((await status(page)).presses - before, taps);
  await context.close();
});

test("a browser that refuses storage still plays", async () => {
  const refuse = () => {
    Object.defineProperty(window, "localStorage", {
      configurable: true,
      get() { throw new DOMException("The operation is insecure.", "SecurityError"); },
    });
  };
  const { context, page, problems, console: lines } = await env.open("", {
    init: refuse,
  });
  const p = await canvasPoint(page, 0.5, 0.8);
  const before = (await status(page)).presses;
  await page.touchscreen.tap(p.x, p.y);
  await frames(page, 30);
  const s = await status(page);
  assert.equal(s.presses - before, 1);
  assert.deepEqual(problems, []);
  if (s.game) {
    const warnings = lines.filter((l) => l.includes("refuses storage"));
    assert.equal(warnings.length, 1, lines.join("\n"));
  }
  await context.close();
});
