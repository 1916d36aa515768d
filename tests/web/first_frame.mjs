// The first web frame and the bytes of a first visit, measured over several first visits of one
// or more sites, their visits interleaved so that all of them share the machine's load:
//   node first_frame.mjs [--rate N] RUNS NAME=WEB_DIR[?QUERY] ...
// e.g. node tests/web/first_frame.mjs 9 before=/tmp/old-web after=build-web/web
//      plain=build-web/web?program=plain
// --rate N slows Chromium's processor N times (DevTools' CPU throttling), as a slow phone.
// Each visit is a fresh phone-sized Chromium context, as in web_test.mjs: the time from the
// navigation to the first animation frame that sees the first frame shown, the time the program
// took to make its looks and sounds and how long its main waited for the saved progress to be
// read (from its performance marks, where it sets them) and the
// bytes the server sent until the service worker was active. Then the repeat visit: the same
// context navigates to the page again, now served by its service worker from its cache (with the
// browser's compiled code of the program kept), timed the same way. Prints the minimum and median
// of each. Chromium is `chromium` on the PATH, or the program that BRELVONDA_CHROMIUM names.
import { launchChromium, phone, startUpMarks, watchFirstFrame } from "./browser.mjs";
import { serve } from "./serve.mjs";

const argv = process.argv.slice(2);
let rate = 1;
if (argv[0] === "--rate") {
  rate = Number(argv[1]);
  argv.splice(0, 2);
}
const [runsText, ...siteArgs] = argv;
const runs = Number(runsText);
if (!(runs >= 1) || !(rate >= 1) || siteArgs.length === 0 || siteArgs.some((a) => !a.includes("="))) {
  console.error("usage: node first_frame.mjs [--rate N] RUNS NAME=WEB_DIR[?QUERY] ...");
  process.exit(2);
}
const sites = siteArgs.map((a) => {
  const name = a.slice(0, a.indexOf("="));
  const [dir, query] = a.slice(a.indexOf("=") + 1).split("?");
  return { name, dir, query: query === undefined ? "" : `?${query}`, frame: [], making: [], bytes: [], again: [], againMaking: [], againBytes: [],
    waited: [], againWaited: [] };
});

// How long the program, ready to run its main, waited for the saved progress to be read (from
// the page's marks, where it sets them).
const waitedFor = (at) =>
  Math.max(0, at["brelvonda:saved progress read"] - at["brelvonda:program ready"]);

async function visit(browser, site) {
  const server = await serve(site.dir, "127.0.0.1", 0);
  const context = await browser.newContext(phone);
  try {
    const page = await context.newPage();
    if (rate > 1) {
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate });
    }
    await page.addInitScript(watchFirstFrame);
    await page.goto(`${server.url}${site.query}`);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout: 30000 });
    site.frame.push(await page.evaluate(() => window.firstFrameMs));
    const at = await startUpMarks(page);
    const making = at["brelvonda:art made"] - at["brelvonda:main"];
    if (Number.isFinite(making)) site.making.push(making);
    if (Number.isFinite(waitedFor(at))) site.waited.push(waitedFor(at));
    await page.evaluate(async () => {
      const worker = await navigator.serviceWorker.ready;
      while (worker.active.state !== "activated") await new Promise((done) => setTimeout(done, 20));
    });
    site.bytes.push(server.sent());

    await page.goto(`${server.url}${site.query}`);
    await page.waitForFunction(() => window.firstFrameMs !== undefined, null, { timeout: 30000 });
    if (!(await page.evaluate(() => navigator.serviceWorker.controller !== null))) {
      throw new Error(`${site.name}: the repeat visit was not served by the service worker`);
    }
    site.again.push(await page.evaluate(() => window.firstFrameMs));
    const again = await startUpMarks(page);
    const againMaking = again["brelvonda:art made"] - again["brelvonda:main"];
    if (Number.isFinite(againMaking)) site.againMaking.push(againMaking);
    if (Number.isFinite(waitedFor(again))) site.againWaited.push(waitedFor(again));
    site.againBytes.push(server.sent() - site.bytes[site.bytes.length - 1]);
  } finally {
    await context.close();
    await server.close();
  }
}

const browser = await launchChromium();
try {
  for (let r = 0; r < runs; r++) {
    for (const site of sites) await visit(browser, site);
  }
} finally {
  await browser.close();
}

const minMedian = (values, scale = 1) => {
  const v = values.map((x) => x * scale).sort((a, b) => a - b);
  return `${Math.round(v[0])} / ${Math.round(v[Math.floor((v.length - 1) / 2)])}`;
};
for (const s of sites) {
  let line = `${s.name}: first frame ${minMedian(s.frame)} ms, first visit ${minMedian(s.bytes, 1 / 1024)} KB`;
  if (s.making.length) line += `, looks and sounds made in ${minMedian(s.making)} ms`;
  if (s.waited.length) line += `, main waited ${minMedian(s.waited)} ms for the saved progress`;
  console.log(`${line} (min / median of ${runs})`);
  line = `${s.name}, repeat visit: first frame ${minMedian(s.again)} ms, ${minMedian(s.againBytes, 1 / 1024)} KB from the server`;
  if (s.againMaking.length) line += `, looks and sounds made in ${minMedian(s.againMaking)} ms`;
  if (s.againWaited.length) line += `, main waited ${minMedian(s.againWaited)} ms for the saved progress`;
  console.log(`${line} (min / median of ${runs})`);
}
