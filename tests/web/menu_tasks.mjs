// The menu of a first visit on a slow phone: Chromium's processor slowed down (DevTools'
// Emulation.setCPUThrottlingRate) in the phone-sized touch screen, the page left on its menu
// for twelve seconds while it makes the looks and sounds left to their first use between its
// frames. Prints the long tasks and the frames whose callback took over 30 ms, each as
// [start, length] in milliseconds from the start of the navigation.
//   node menu_tasks.mjs WEB_DIR [RATE] [QUERY]
// e.g. node tests/web/menu_tasks.mjs build-web/web 4
//      node tests/web/menu_tasks.mjs build-web/web 4 '?program=plain'
import { launchChromium, phone } from "./browser.mjs";
import { serve } from "./serve.mjs";

const [dir, rateText = "4", query = ""] = process.argv.slice(2);
if (!dir) {
  console.error("usage: node menu_tasks.mjs WEB_DIR [RATE] [QUERY]");
  process.exit(2);
}

// Run in the page before its own scripts: times every animation frame callback and keeps the
// long tasks.
function watchFrames() {
  const w = (window.menuWatch = { costs: [], longTasks: [] });
  const real = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => real((time) => {
    const start = performance.now();
    callback(time);
    w.costs.push([Math.round(start), Number((performance.now() - start).toFixed(1))]);
  });
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) w.longTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  }).observe({ type: "longtask", buffered: true });
}

const browser = await launchChromium();
const server = await serve(dir, "127.0.0.1", 0);
try {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(watchFrames);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: Number(rateText) });
  await page.goto(server.url + query);
  await new Promise((done) => setTimeout(done, 12000));
  const seen = await page.evaluate(() => window.menuWatch);
  console.log(`${rateText}x, ${seen.costs.length} frames`);
  console.log(`long tasks: ${JSON.stringify(seen.longTasks)}`);
  console.log(`frames over 30 ms: ${JSON.stringify(seen.costs.filter((c) => c[1] > 30))}`);
} finally {
  await browser.close();
  server.close();
}
