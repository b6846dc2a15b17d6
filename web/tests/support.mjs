// Shared set-up for the browser tests: the built page served as shipped (tools/serve-web:
// compressed files, the page's policy and cache headers) and a headless Chromium (Debian's)
// driven by playwright-core.
//
//   const env = useSiteAndBrowser();           // one site and one browser for the whole file
//   const { context, page, problems } = await env.open("?seed=7");
//   ...; await context.close();
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { after, before } from "node:test";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.TY_WEB_SITE || path.resolve(here, "../../build/web/site");
export const serveWeb = path.resolve(here, "../../tools/serve-web");

export const phone = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};

// Serves `dir` from 127.0.0.1 until stop(), on a free port or on `port` (to bring a site back
// where a page has seen it before).
export async function startSite(dir = siteDir, { port = 0 } = {}) {
  if (!existsSync(path.join(dir, "tiltyard.wasm")))
    throw new Error(`no web build in ${dir}: run cmake --build --preset web first`);
  const server = spawn("python3", [serveWeb, "--quiet", "--port", String(port), dir], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const bound = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("the web server did not start")), 10000);
    let said = "";
    server.stdout.on("data", (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) {
        clearTimeout(timer);
        resolve(Number(m[1]));
      }
    });
    server.stderr.on("data", (chunk) => { said += chunk; });
    server.on("exit", (code) => reject(new Error(`the web server exited (${code}): ${said}`)));
  });
  return {
    url: `http://127.0.0.1:${bound}/`,
    port: bound,
    stop: () => new Promise((resolve) => {
      if (server.exitCode !== null) return resolve();
      server.once("exit", resolve);
      server.kill();
    }),
  };
}

export const browserOptions = {
  executablePath: process.env.TY_CHROMIUM || "/usr/bin/chromium",
  headless: true,
  args: [
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    // As on a phone: sound starts only after a real tap.
    "--autoplay-policy=user-gesture-required",
    "--no-sandbox",
  ],
};

export function launchBrowser() {
  return chromium.launch(browserOptions);
}

// A phone's sound policy, which headless Chromium does not apply: audio contexts start
// suspended, and resume() works only inside a touchend, mouseup or keydown handler (a
// touchstart does not count), or once such a gesture has unlocked sound.
export function phoneAudioPolicy() {
  const Real = window.AudioContext;
  let unlocked = false;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
    }
    resume() {
      const type = window.event && window.event.type;
      if (["touchend", "mouseup", "keydown"].includes(type)) unlocked = true;
      return unlocked ? super.resume() : Promise.resolve();
    }
  };
}

// A phone-sized touch context; collects console errors, page errors and CSP violations.
export async function openPhone(browser, url, { init, context: extra } = {}) {
  const context = await browser.newContext({ ...phone, ...extra });
  await context.addInitScript(() => {
    window.__cspViolations = [];
    document.addEventListener("securitypolicyviolation", (e) => {
      window.__cspViolations.push(`${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  await context.addInitScript(phoneAudioPolicy);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const problems = [];
  const console = [];
  page.on("console", (m) => {
    console.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => problems.push(`page error: ${e.message}`));
  page.on("requestfailed", (r) => problems.push(`request failed: ${r.url()}`));
  await page.goto(url);
  await waitFirstFrame(page);
  return { context, page, problems, console };
}

// The set-up every test file shares: the built site served and a browser launched before its
// first test, both stopped after its last. open(query) is a fresh phone at the site's page.
export function useSiteAndBrowser() {
  const env = {
    site: null,
    browser: null,
    open: (query = "", options) => openPhone(env.browser, env.site.url + query, options),
  };
  before(async () => {
    env.site = await startSite();
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.site?.stop();
  });
  return env;
}

export async function waitFirstFrame(page, timeout = 15000) {
  await page.waitForFunction(() => window.tiltyard && window.tiltyard.frames > 0, null, {
    timeout,
  });
}

export async function status(page) {
  return page.evaluate(() => ({ ...window.tiltyard }));
}

// Waits until the game has stepped `n` more frames.
export async function frames(page, n) {
  const start = (await status(page)).frames;
  await page.waitForFunction((target) => window.tiltyard.frames >= target, start + n);
}

// The canvas centre in CSS pixels of the page.
export async function canvasPoint(page, fx = 0.5, fy = 0.5) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + box.width * fx, y: box.y + box.height * fy };
}

// Distinct colours (to 4 bits a channel) in a screenshot of the canvas, counted in a
// blank page of its own so the game page's policy is not involved.
export async function canvasColours(page) {
  const png = await page.locator("#canvas").screenshot();
  const blank = await page.context().browser().newPage();
  try {
    return await blank.evaluate(async (b64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${b64}`;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4 * 7)
        seen.add(((d[i] >> 4) << 8) | ((d[i + 1] >> 4) << 4) | (d[i + 2] >> 4));
      return seen.size;
    }, png.toString("base64"));
  } finally {
    await blank.close();
  }
}
