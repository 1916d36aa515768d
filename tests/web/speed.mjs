// A busy level played on a slow phone: Chromium's processor slowed down (DevTools'
// Emulation.setCPUThrottlingRate) in the phone-sized touch screen, level 48 in play and a tap
// every 300 ms. What the page did is read from its animation frames: how far apart they came,
// how long the game's own frame callback took, the long tasks, and the steps the game ran in
// each second.
//   node speed.mjs [--runs N] [--rates 1,4,6] [--seconds S] NAME=WEB_DIR[?QUERY] ...
// e.g. node tests/web/speed.mjs --runs 3 before=/tmp/old-web simd=build-web/web
//      plain=build-web/web?program=plain
// The runs of the sites are interleaved, so that they share the machine's load; the median of
// the runs is printed for each figure. speed_test.mjs runs the same level with loose bounds.
// Chromium is `chromium` on the PATH, or the program that BRELVONDA_CHROMIUM names.
import { fileURLToPath } from "node:url";

import { launchChromium, phone } from "./browser.mjs";
import { replaceStored } from "./page.mjs";
import { serve } from "./serve.mjs";

const field = { width: 480, height: 854 };
export const vsyncMs = 1000 / 60;
// A frame is late when it came more than half a refresh after the one it followed: a refresh
// was missed.
export const lateMs = vsyncMs * 1.5;

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Run in the page before its own scripts: times every animation frame callback and keeps what
// the frames saw while window.speedWatch.on is true.
function watchFrames() {
  const w = (window.speedWatch = { on: false, frames: [], costs: [], steps: [], longTasks: [],
    puts: [] });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const start = performance.now();
    put.apply(this, args);
    if (w.on) w.puts.push(performance.now() - start);
  };
  const real = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => real((time) => {
    const start = performance.now();
    callback(time);
    if (!w.on) return;
    w.costs.push(performance.now() - start);
    w.frames.push(time);
    const b = window.brelvonda;
    w.steps.push(b && b.step ? b.step() : 0);
  });
  try {
    new PerformanceObserver((list) => {
      if (!w.on) return;
      for (const e of list.getEntries()) w.longTasks.push(e.duration);
    }).observe({ type: "longtask" });
  } catch {
    w.noLongTasks = true;
  }
}

async function tapField(page, x, y) {
  const box = await page.locator("#field").boundingBox();
  await page.touchscreen.tap(box.x + (x * box.width) / field.width,
    box.y + (y * box.height) / field.height);
}

const quantile = (values, q) => {
  if (values.length === 0) return NaN;
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor(q * v.length))];
};

// Level 48 reached through the menu and the level's panel, from progress stored as a player
// who has got there would have it.
export async function openLevel48(page, url) {
  await page.addInitScript(watchFrames);
  await page.goto(url);
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 60000 });
  await replaceStored(page, "[data]\nvc=5\nnivel_arcade=48\nhelped1=1\n");
  await page.reload();
  await page.waitForFunction(() => window.brelvonda && window.brelvonda.ready === true, null,
    { timeout: 60000 });
  await page.waitForFunction(() => window.brelvonda.step() >= 150, null, { timeout: 20000 });
  await tapField(page, 240, 530);
  await page.waitForFunction(() => window.brelvonda.room() === "room_select_level", null,
    { timeout: 10000 });
  const at = await page.evaluate(() => window.brelvonda.step());
  await page.waitForFunction((n) => window.brelvonda.step() >= n + 45, at, { timeout: 10000 });
  await tapField(page, 240, 500);
  await page.waitForFunction(() => window.brelvonda.room() === "room_nivel_48", null,
    { timeout: 10000 }).catch(async () => {
    throw new Error(`level 48 did not open (the room is "${await page.evaluate(() => window.brelvonda.room())}")`);
  });
}

// The level played for `seconds` with the processor slowed `rate` times: figures of the frames.
export async function playSlowed(page, { rate, seconds = 10, tapEveryMs = 300 }) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await sleep(1000);  // the slowed frames settle
  await page.evaluate(() => {
    window.speedWatch.on = true;
  });
  const start = Date.now();
  // Taps across the field's columns, the launcher's row and the balls', as a player's would be.
  const spots = [[80, 700], [240, 420], [400, 640], [160, 520], [320, 760], [240, 600]];
  for (let n = 0; Date.now() - start < seconds * 1000; n++) {
    const [x, y] = spots[n % spots.length];
    const due = start + n * tapEveryMs;
    if (due > Date.now()) await sleep(due - Date.now());
    await tapField(page, x, y);
  }
  const seen = await page.evaluate(() => {
    window.speedWatch.on = false;
    const w = window.speedWatch;
    return { frames: w.frames, costs: w.costs, steps: w.steps, longTasks: w.longTasks, puts: w.puts,
      noLongTasks: !!w.noLongTasks, room: window.brelvonda.room() };
  });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await cdp.detach();
  return figuresOf(seen);
}

export function figuresOf(seen) {
  const { frames, costs, steps } = seen;
  const gaps = [];
  for (let i = 1; i < frames.length; i++) gaps.push(frames[i] - frames[i - 1]);
  const span = (frames[frames.length - 1] - frames[0]) / 1000;
  // Steps in each whole second of the run, counted from the frames that fall in it.
  const perSecond = [];
  for (let s = 0, i = 0; frames[0] + (s + 1) * 1000 <= frames[frames.length - 1]; s++) {
    const from = frames[0] + s * 1000;
    while (i < frames.length && frames[i] < from) i++;
    let j = i;
    while (j < frames.length && frames[j] < from + 1000) j++;
    // The steps shown by the first frame of the next second, less those of this one's first.
    perSecond.push(steps[Math.min(j, frames.length - 1)] - steps[i]);
  }
  return {
    frames: frames.length,
    late: gaps.filter((g) => g > lateMs).length,
    over: gaps.filter((g) => g > vsyncMs + 1).length,
    gapP50: quantile(gaps, 0.5),
    gapP99: quantile(gaps, 0.99),
    gapMax: Math.max(...gaps),
    costP50: quantile(costs, 0.5),
    costP95: quantile(costs, 0.95),
    costMax: Math.max(...costs),
    putP50: quantile(seen.puts, 0.5),
    putP95: quantile(seen.puts, 0.95),
    longTasks: seen.longTasks.length,
    longestTask: seen.longTasks.length ? Math.max(...seen.longTasks) : 0,
    noLongTasks: seen.noLongTasks,
    stepsPerSecond: (steps[steps.length - 1] - steps[0]) / span,
    slowestSecond: Math.min(...perSecond),
    room: seen.room,
  };
}

export function describe(f) {
  const ms = (v) => v.toFixed(1);
  return `${f.frames} frames, ${f.late} late (${(100 * f.late / Math.max(f.frames - 1, 1)).toFixed(1)}%), ` +
    `${f.over} over ${ms(vsyncMs + 1)} ms; gaps p50 ${ms(f.gapP50)} p99 ${ms(f.gapP99)} max ` +
    `${ms(f.gapMax)} ms; the game's frame p50 ${ms(f.costP50)} p95 ${ms(f.costP95)} max ` +
    `${ms(f.costMax)} ms (its copy of the frame p50 ${ms(f.putP50)} p95 ${ms(f.putP95)}); ${f.longTasks} long tasks (longest ${ms(f.longestTask)} ms); ` +
    `${f.stepsPerSecond.toFixed(1)} steps/s, slowest second ${f.slowestSecond}`;
}

async function main() {
  const args = process.argv.slice(2);
  let runs = 1;
  let rates = [4];
  let seconds = 10;
  const sites = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--runs") runs = Number(args[++i]);
    else if (args[i] === "--rates") rates = args[++i].split(",").map(Number);
    else if (args[i] === "--seconds") seconds = Number(args[++i]);
    else if (args[i].includes("=")) {
      const name = args[i].slice(0, args[i].indexOf("="));
      const [dir, query] = args[i].slice(args[i].indexOf("=") + 1).split("?");
      sites.push({ name, dir, query: query === undefined ? "" : `?${query}`, results: {} });
    } else {
      console.error("usage: node speed.mjs [--runs N] [--rates 1,4,6] [--seconds S] NAME=WEB_DIR[?QUERY] ...");
      process.exit(2);
    }
  }
  const browser = await launchChromium();
  try {
    for (let r = 0; r < runs; r++) {
      for (const rate of rates) {
        for (const site of sites) {
          const server = await serve(site.dir, "127.0.0.1", 0);
          const context = await browser.newContext(phone);
          try {
            const page = await context.newPage();
            await openLevel48(page, `${server.url}${site.query}`);
            const f = await playSlowed(page, { rate, seconds });
            (site.results[rate] ||= []).push(f);
            console.log(`${site.name} at ${rate}x, run ${r + 1}: ${describe(f)}`);
          } finally {
            await context.close();
            await server.close();
          }
        }
      }
    }
  } finally {
    await browser.close();
  }
  if (runs > 1) {
    for (const rate of rates) {
      for (const site of sites) {
        const all = site.results[rate];
        const median = {};
        for (const key of Object.keys(all[0])) {
          if (typeof all[0][key] === "number") median[key] = quantile(all.map((f) => f[key]), 0.5);
        }
        console.log(`${site.name} at ${rate}x, median of ${runs}: ${describe(median)}`);
      }
    }
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) await main();
