// Median time from navigation to the game's first drawn frame, over five loads of the page
// in a warm headless Chromium (one load first to warm the caches).
//
//   node web/first-frame.mjs [loads]       # prints "first frame: median N ms (a b c d e)"
import { launchBrowser, openPhone, startSite } from "./tests/support.mjs";

const loads = Number(process.argv[2] || 5);
const site = await startSite();
const browser = await launchBrowser();
try {
  const { context, page } = await openPhone(browser, site.url);
  const times = [];
  for (let i = 0; i < loads; ++i) {
    await page.reload();
    await page.waitForFunction(() => window.tiltyard && window.tiltyard.firstFrameMs > 0);
    times.push(await page.evaluate(() => window.tiltyard.firstFrameMs));
  }
  await context.close();
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`first frame: median ${median.toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(" ")})`);
} finally {
  await browser.close();
  await site.stop();
}
