// What the page costs the machine: the processor time of every one of Chromium's processes (the
// browser, its renderer, its GPU and utility processes), read from /proc over a window of
// SECONDS, as a share of one core, at 1x in the phone-sized touch screen. Four scenes: the idle
// menu, a paused level (the game's own pause screen), a level-end panel at rest (a level won
// and left to settle) and level 48 in play (a tap every 300 ms). A fresh Chromium for each
// measurement; the sites' runs are interleaved so that they share the machine's load.
//   node chromium_cpu.mjs [--runs N] [--seconds S] [--scenes menu,paused,panel,play]
//        NAME=WEB_DIR[?QUERY] ...
// e.g. node tests/web/chromium_cpu.mjs --runs 3 before=/tmp/old-web after=build-web/web
// Linux only (it reads /proc). Chromium is `chromium` on the PATH, or BRELVONDA_CHROMIUM.
import { readFileSync, readdirSync } from "node:fs";

import { launchChromium, phone } from "./browser.mjs";
import { hook, tapField, waitFor, waitRoom, waitScreen } from "./page.mjs";
import { serve } from "./serve.mjs";
import { openLevel48 } from "./speed.mjs";

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const ticksPerSecond = 100;  // USER_HZ, as /proc/PID/stat counts

// Every process under root (itself included), from the parents /proc names.
function processTree(root) {
  const parent = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(name), Number(fields[1]));
    } catch {
      // gone while being read
    }
  }
  const tree = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, ppid] of parent) {
      if (!tree.has(pid) && tree.has(ppid)) {
        tree.add(pid);
        grew = true;
      }
    }
  }
  return tree;
}

// What kind of Chromium process pid is: its --type (renderer, gpu-process, utility...), or
// "browser".
function kindOf(pid) {
  try {
    const args = readFileSync(`/proc/${pid}/cmdline`, "utf8").split("\0");
    const type = args.find((a) => a.startsWith("--type="));
    const service = args.find((a) => a.startsWith("--utility-sub-type="));
    if (!type) return "browser";
    return service ? service.slice(service.lastIndexOf(".") + 1) : type.slice(7);
  } catch {
    return "gone";
  }
}

// The user and system ticks of each process under root (not root itself), by pid.
function ticksOf(root) {
  const ticks = new Map();
  for (const pid of processTree(root)) {
    if (pid === root) continue;
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks.set(pid, Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone while being read
    }
  }
  return ticks;
}

// The share of a core the processes under root used over `seconds`; a process that came during the window
// counts from zero, one that went counts up to its last reading.
async function cpuShare(root, seconds, during) {
  const before = ticksOf(root);
  const start = process.hrtime.bigint();
  await during(seconds * 1000);
  const after = ticksOf(root);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let used = 0;
  const byKind = {};
  for (const [pid, t] of after) {
    const d = t - (before.get(pid) || 0);
    used += d;
    const kind = kindOf(pid);
    byKind[kind] = (byKind[kind] || 0) + d / ticksPerSecond / elapsed;
  }
  return { share: used / ticksPerSecond / elapsed, byKind };
}

const idle = (ms) => sleep(ms);

async function playing(page, ms) {
  const spots = [[80, 700], [240, 420], [400, 640], [160, 520], [320, 760], [240, 600]];
  const start = Date.now();
  for (let n = 0; Date.now() - start < ms; n++) {
    const due = start + n * 300;
    if (due > Date.now()) await sleep(due - Date.now());
    await tapField(page, spots[n % spots.length]);
  }
}

// Each scene: how the page gets there, and what happens in the window.
const scenes = {
  menu: {
    async open(page, url) {
      await page.goto(url);
      await waitFor(page, () => window.brelvonda && window.brelvonda.ready === true, null,
        "the page never got ready", 60000);
      await waitRoom(page, "room_menu");
      // The looks and sounds left to their first use are made in the menu's first seconds.
      await sleep(5000);
    },
    during: (page, ms) => idle(ms),
  },
  paused: {
    async open(page, url) {
      await openLevel48(page, url);
      await sleep(1000);
      await waitFor(page, () => !document.getElementById("pause").hidden, null, "no pause control");
      const box = await page.locator("#pause").boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
      await waitScreen(page, "pause");
      await sleep(2000);
    },
    during: (page, ms) => idle(ms),
  },
  panel: {
    async open(page, url) {
      await openLevel48(page, url);
      const giveUp = Date.now() + 10000;
      while ((await page.evaluate(() => window.brelvonda.winLevel())) === 0) {
        if (Date.now() > giveUp) throw new Error("the level never took its missing points");
        await sleep(50);
      }
      // The level's end plays out, and the panel's entrance and count up settle.
      await sleep(8000);
    },
    during: (page, ms) => idle(ms),
  },
  play: {
    async open(page, url) {
      await openLevel48(page, url);
      await sleep(1000);
    },
    during: playing,
  },
};

async function measure(site, scene, seconds) {
  const browser = await launchChromium();
  const server = await serve(site.dir, "127.0.0.1", 0);
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await scenes[scene].open(page, `${server.url}${site.query}`);
    const room = await hook(page, "room");
    const screen = (await hook(page, "overlay")).screen || "";
    // Playwright starts Chromium as a child of this process: every process under this one but
    // itself is Chromium's.
    const { share, byKind } = await cpuShare(process.pid, seconds,
      (ms) => scenes[scene].during(page, ms));
    return { share, byKind, room, screen };
  } finally {
    await browser.close();
    server.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percent = (share) => `${(100 * share).toFixed(1)}%`;

async function main() {
  const args = process.argv.slice(2);
  let runs = 3;
  let seconds = 10;
  let chosen = Object.keys(scenes);
  const sites = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === "--runs") runs = Number(args[++i]);
    else if (args[i] === "--seconds") seconds = Number(args[++i]);
    else if (args[i] === "--scenes") chosen = args[++i].split(",");
    else if (args[i].includes("=")) {
      const name = args[i].slice(0, args[i].indexOf("="));
      const [dir, query] = args[i].slice(args[i].indexOf("=") + 1).split("?");
      sites.push({ name, dir, query: query === undefined ? "" : `?${query}`, results: {} });
    } else {
      console.error("usage: node chromium_cpu.mjs [--runs N] [--seconds S] [--scenes a,b] NAME=WEB_DIR[?QUERY] ...");
      process.exit(2);
    }
  }
  for (const scene of chosen) {
    if (!scenes[scene]) throw new Error(`no scene "${scene}" (${Object.keys(scenes).join(", ")})`);
  }
  for (let r = 0; r < runs; r++) {
    for (const scene of chosen) {
      for (const site of sites) {
        const m = await measure(site, scene, seconds);
        (site.results[scene] ||= []).push(m.share);
        console.log(`${site.name} ${scene}, run ${r + 1}: ${percent(m.share)} of a core ` +
          `(${m.room}${m.screen ? `, screen "${m.screen}"` : ""}; ` +
          `${Object.entries(m.byKind).filter(([, v]) => v >= 0.005)
            .map(([k, v]) => `${k} ${percent(v)}`).join(", ")})`);
      }
    }
  }
  for (const scene of chosen) {
    for (const site of sites) {
      const all = site.results[scene];
      console.log(`${site.name} ${scene}: median ${percent(median(all))} of a core ` +
        `(runs ${all.map(percent).join(", ")})`);
    }
  }
}

await main();
